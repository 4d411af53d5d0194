#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The names handed to computer-controlled participants, read from a name list: one run of
// names separated by single spaces.
class WordData {
public:
    // The file's names in place of the list, so that reading it again never doubles them;
    // false, with the list unchanged, when the file is missing or empty.
    bool initData(const char* fileName);
    // Adds the file's names to the list; false, with the list unchanged, when the file is
    // missing or empty.
    bool loadFile(const char* fileName);
    // Appends the names found in the bytes of a name list.
    void readWords(const std::vector<uint8_t>& bytes);

    // A random name; "" when the list is empty. Names may repeat.
    std::string produceRandomWord() const;
    const std::vector<std::string>& getWords() const { return _words; }

private:
    void addPiece(const std::vector<uint8_t>& bytes, size_t start, size_t end);

    std::vector<std::string> _words;
};
