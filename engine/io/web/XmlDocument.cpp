/*
 * Reads a document in one forward pass with a single cursor, _at, which the helpers share. The
 * order is prologue, root element, trailing matter, then the end of the input. A helper that
 * succeeds leaves _at just past what it read; one that fails stops the parse, and the first fault
 * noted is the one reported. Line ends are normalised in all text that is kept, while entities are
 * resolved in attribute values and character data but not in CDATA. The tree owns its strings, so
 * the input need only last for the call.
 */
#include "engine/io/XmlDocument.h"

#include <cstdint>

namespace engine {

namespace {

// The four characters XML counts as white space; std::isspace would also take form feeds and
// vertical tabs.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
// resolve has already ruled out surrogates and codes above 0x10FFFF.
void appendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Names start with a letter, '_', ':' or any byte of a character past ASCII, and go on with
// those, digits, '-' and '.'.
bool startsName(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the last comparison
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
           byte == ':' || byte >= 0x80;
}

bool continuesName(char c) {
    return startsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Walks the document once, building the tree on a stack of open elements, so that no depth
// of nesting deepens the native stack.
class Reader {
public:
    // The document ends at its first NUL byte, where the desktop's reader stops too.
    explicit Reader(std::string_view document) : _in(document.substr(0, document.find('\0'))) {}

    std::optional<XmlElement> read(XmlDocument::Error& error) {
        // The byte order mark is stepped over rather than cut off, so fault offsets still count
        // from the document's first byte.
        if (_in.substr(0, 3) == "\xEF\xBB\xBF") {
            _at = 3;
        }
        std::optional<XmlElement> root = readDocument();
        if (!root) {
            error = {_fault, _faultAt};
        }
        return root;
    }

private:
    std::optional<XmlElement> readDocument() {
        if (!skipMisc(/*allowDoctype=*/true)) {
            return std::nullopt;
        }
        // A document of nothing but white space, comments and the like ends up here.
        if (atEnd()) {
            return fail("No document element found");
        }
        std::optional<XmlElement> root = readElement();
        if (root && !skipMisc(/*allowDoctype=*/false)) {
            return std::nullopt;
        }
        // What is left can only begin with '<', such as a second root: "<a/><b/>" fails at offset
        // 4.
        if (root && !atEnd()) {
            return fail("Unexpected content after the document element");
        }
        return root;
    }

    // White space, comments, processing instructions and (before the root) a document type.
    bool skipMisc(bool allowDoctype) {
        // Goes round until nothing matches, so comments, instructions and spaces may alternate
        // freely. True means the cursor is at the end or at a '<' of some other kind, and the
        // caller decides which it accepts.
        while (true) {
            while (!atEnd() && isSpace(peek())) {
                ++_at;
            }
            if (startsWith("<?")) {
                if (!skipPast("?>", "Unterminated processing instruction")) {
                    return false;
                }
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "Unterminated comment")) {
                    return false;
                }
            } else if (allowDoctype && startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) {
                    return false;
                }
            } else if (!atEnd() && peek() != '<') {
                // Text outside the document element is passed over, as the desktop's reader
                // passes it over.
                while (!atEnd() && peek() != '<') {
                    ++_at;
                }
            } else {
                return true;
            }
        }
    }

    // Declarations inside the square brackets have a '>' of their own, so only one outside them
    // ends the type: in "<!DOCTYPE a [<!ELEMENT a ANY>]>" it is the last.
    bool skipDoctype() {
        int brackets = 0;
        for (; !atEnd(); ++_at) {
            const char c = peek();
            if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++_at;
                return true;
            }
        }
        fail("Unterminated document type declaration");
        return false;
    }

    // `open` holds the elements still waiting for their end tag, innermost last, and `hasText`
    // must be pushed and popped in step with it. For "<a><b/>x</a>", a is pushed, b goes straight
    // into its children, "x" becomes its text, and the end tag pops a and returns it as the root.
    std::optional<XmlElement> readElement() {
        std::vector<XmlElement> open;
        // Kept apart from the text itself because an empty CDATA section counts as the element's
        // text too, and later runs must not replace it.
        std::vector<bool> hasText;
        while (true) {
            if (atEnd()) {
                return fail("Start-end tags mismatch");
            }
            if (startsWith("</")) {
                if (open.empty() || !readEndTag(open.back().name)) {
                    // If readEndTag could not read a name, that fault is already noted and stays;
                    // this one covers a wrong name or a missing '>'.
                    return fail("Start-end tags mismatch");
                }
                // Moved out before pop_back destroys it. It joins its parent only now, when
                // complete, and siblings close in document order.
                XmlElement closed = std::move(open.back());
                open.pop_back();
                hasText.pop_back();
                if (open.empty()) {
                    return closed;
                }
                open.back().children.push_back(std::move(closed));
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "Unterminated comment")) {
                    return std::nullopt;
                }
            } else if (startsWith("<![CDATA[")) {
                const size_t start = _at + 9;
                if (!skipPast("]]>", "Unterminated CDATA section")) {
                    return std::nullopt;
                }
                // A CDATA section ahead of the root gets here with no element open, and back() on
                // an empty stack would be undefined.
                if (!open.empty() && !hasText.back()) {
                    // For "<![CDATA[hi]]>" at offset 0, start is 9 and _at is 14; taking off the 3
                    // of "]]>" leaves a length of 2.
                    open.back().text = lineEnds(_in.substr(start, _at - 3 - start));
                    hasText.back() = true;
                }
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "Unterminated processing instruction")) {
                    return std::nullopt;
                }
            } else if (peek() == '<') {
                // Other markup, such as a declaration inside an element, also comes this way and
                // fails in readName, since '!' cannot start a name.
                XmlElement element;
                bool empty = false;
                if (!readStartTag(element, empty)) {
                    return std::nullopt;
                }
                if (empty && open.empty()) {
                    return element;
                }
                if (empty) {
                    open.back().children.push_back(std::move(element));
                } else {
                    open.push_back(std::move(element));
                    hasText.push_back(false);
                }
            } else {
                const size_t start = _at;
                while (!atEnd() && peek() != '<') {
                    ++_at;
                }
                const std::string_view run = _in.substr(start, _at - start);
                // Judged before entities are resolved, so the indentation between tags is dropped
                // but "&#32;" counts as text. A run that is kept keeps its outer spaces.
                const bool blank = run.find_first_not_of(" \t\r\n") == std::string_view::npos;
                if (!blank && !open.empty() && !hasText.back()) {
                    open.back().text = unescape(run);
                    hasText.back() = true;
                }
            }
        }
    }

    // Sets `empty` for a tag that closes itself and otherwise leaves it alone, so the caller must
    // pass it in as false.
    bool readStartTag(XmlElement& element, bool& empty) {
        ++_at;  // '<'
        if (!readName(element.name)) {
            return false;
        }
        while (true) {
            const bool spaced = skipSpaces();
            if (atEnd()) {
                fail("Unterminated start tag");
                return false;
            }
            if (peek() == '>') {
                ++_at;
                return true;
            }
            if (startsWith("/>")) {
                _at += 2;
                empty = true;
                return true;
            }
            // An attribute needs white space before it, so `<a b="1"c="2">` fails at the c; the
            // two tag endings above need none.
            if (!spaced) {
                fail("Error parsing start element tag");
                return false;
            }
            std::string name;
            if (!readName(name)) {
                return false;
            }
            skipSpaces();
            if (atEnd() || peek() != '=') {
                fail("Error parsing attribute");
                return false;
            }
            ++_at;
            skipSpaces();
            if (atEnd() || (peek() != '"' && peek() != '\'')) {
                fail("Error parsing attribute");
                return false;
            }
            const char quote = peek();
            // Steps over the opening quote. Only the same kind of quote ends the value, so the
            // other kind may stand inside it.
            const size_t start = ++_at;
            // A '<' inside a value is taken as it stands, as the desktop's reader takes it.
            while (!atEnd() && peek() != quote) {
                ++_at;
            }
            if (atEnd()) {
                fail("Error parsing attribute");
                return false;
            }
            // A carriage return with its line feed has become a single line feed by the end of
            // this call, and so gives one space below, not two.
            std::string value = unescape(_in.substr(start, _at - start));
            ++_at;
            // Tabs and line ends in a value read as spaces.
            for (char& c : value) {
                if (c == '\t' || c == '\n') {
                    c = ' ';
                }
            }
            element.attributes.emplace_back(std::move(name), std::move(value));
        }
    }

    // Called with the cursor on "</". Space may follow the name but not precede it: "</a >" is
    // accepted and "</ a>" is not.
    bool readEndTag(const std::string& expected) {
        _at += 2;
        std::string name;
        if (!readName(name) || name != expected) {
            return false;
        }
        skipSpaces();
        if (atEnd() || peek() != '>') {
            return false;
        }
        ++_at;
        return true;
    }

    bool readName(std::string& name) {
        const size_t start = _at;
        if (!atEnd() && startsName(peek())) {
            ++_at;
            while (!atEnd() && continuesName(peek())) {
                ++_at;
            }
        }
        // Nothing was consumed, so the fault's offset is that of the character that cannot start a
        // name.
        if (_at == start) {
            fail("Error parsing element name");
            return false;
        }
        name.assign(_in.substr(start, _at - start));
        return true;
    }

    // Carriage returns, alone or before a line feed, read as one line feed.
    static std::string lineEnds(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                out += '\n';
                // The line feed of a pair is skipped, so "a\r\n\rb" comes out as "a\n\nb".
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // Resolves the predefined entities and character references; anything else after an
    // ampersand stays as it stands.
    static std::string unescape(std::string_view text) {
        // Line ends go first, so that a carriage return written as "&#13;" is not turned into a
        // line feed.
        const std::string plain = lineEnds(text);
        std::string out;
        out.reserve(plain.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            // In "a & b; c" the candidate " b" does not resolve, so the ampersand is copied and
            // scanning goes on right after it. Resolved text is not read again: "&amp;lt;" gives
            // "&lt;".
            const size_t end = plain[i] == '&' ? plain.find(';', i) : std::string::npos;
            if (end == std::string::npos ||
                !resolve(std::string_view(plain).substr(i + 1, end - i - 1), out)) {
                out += plain[i];
                continue;
            }
            i = end;
        }
        return out;
    }

    // Appends to `out` only when it returns true, which lets unescape fall back on copying the
    // ampersand.
    static bool resolve(std::string_view entity, std::string& out) {
        static const struct {
            const char* name;
            char character;
        } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& named : kNamed) {
            if (entity == named.name) {
                out += named.character;
                return true;
            }
        }
        if (entity.size() < 2 || entity[0] != '#') {
            return false;
        }
        // Only a small x marks hexadecimal; after a capital one the digits are read as decimal and
        // the X itself is refused.
        const bool hex = entity[1] == 'x';
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        // Eight digits fit in 32 bits in either base, so `code` cannot wrap round into the valid
        // range before it is checked.
        if (digits.empty() || digits.size() > 8) {
            return false;
        }
        uint32_t code = 0;
        for (char c : digits) {
            const int digit = c >= '0' && c <= '9'          ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
            if (digit < 0) {
                return false;
            }
            // "#x41" goes 4, then 4 * 16 + 1 = 65, the letter A; "#65" reaches the same code in
            // base 10.
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        }
        // Zero, surrogates and codes past the end of Unicode have no valid UTF-8 form here, so
        // such a reference stays in the text as written.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        appendUtf8(code, out);
        return true;
    }

    // Tells whether it skipped anything, which readStartTag needs to know before an attribute.
    bool skipSpaces() {
        const size_t start = _at;
        while (!atEnd() && isSpace(peek())) {
            ++_at;
        }
        return _at != start;
    }
    bool skipPast(std::string_view end, const char* fault) {
        const size_t found = _in.find(end, _at);
        if (found == std::string_view::npos) {
            // The cursor has not moved, so the offset reported is where the unterminated part
            // begins.
            fail(fault);
            return false;
        }
        _at = found + end.size();
        return true;
    }
    bool startsWith(std::string_view prefix) const {
        // At the end of the input substr gives an empty view, which matches no prefix, so callers
        // need no atEnd test first.
        return _in.substr(_at, prefix.size()) == prefix;
    }
    bool atEnd() const { return _at >= _in.size(); }
    // Only valid when atEnd() is false.
    char peek() const { return _in[_at]; }
    std::nullopt_t fail(const char* fault) {
        // The innermost helper reports first and knows most, so what its callers add on the way
        // out is ignored. The nullopt returned lets functions that give an optional fail in one
        // statement.
        if (_fault.empty()) {
            _fault = fault;
            _faultAt = _at;
        }
        return std::nullopt;
    }

    std::string_view _in;
    size_t _at = 0;
    std::string _fault;
    size_t _faultAt = 0;
};

}  // namespace

std::optional<XmlElement> XmlDocument::parse(std::string_view document, Error& error) {
    return Reader(document).read(error);
}

}  // namespace engine
