/*
 * Reads single members of a table row into typed outputs. The public readers come down to
 * readMember, which finds the member, checks its JSON type and only then runs the caller's lambda
 * to store the value. The list readers build on GetString: GetIntVector splits its text at "&",
 * and GetIntPair takes the first two numbers of that.
 */
#include "data/JsonFields.h"

#include <cstring>

#include "data/Util.h"
#include "engine/base/Log.h"
#include "engine/base/UTF8.h"

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& value, const char* key) {
    // FindMember may only be called on an object. A row of another kind counts as having no
    // members, so the readers return true and change nothing.
    if (!value.IsObject()) {
        return nullptr;
    }
    auto member = value.FindMember(key);
    return member == value.MemberEnd() ? nullptr : &member->value;
}

// Reads the member with `read` when it is there and `isType` accepts it.
template <class Read>
bool readMember(const rapidjson::Value& value, const char* key, const char* expected,
                bool (rapidjson::Value::*isType)() const, Read read) {
    const rapidjson::Value* member = findMember(value, key);
    if (member == nullptr) {
        return true;
    }
    // A JSON null is present and so fails here, unlike an absent member. So does 3.0 where an
    // integer is expected, as rapidjson keeps it as a double.
    if (!(member->*isType)()) {
        engine::log("table member \"%s\" is not %s", key, expected);
        return false;
    }
    read(*member);
    return true;
}

std::string textOf(const rapidjson::Value& member) {
    // The explicit length keeps a text with an embedded zero whole.
    return std::string(member.GetString(), member.GetStringLength());
}

}  // namespace

bool GetInt(const rapidjson::Value& value, const char* key, int& out) {
    return readMember(value, key, "an integer", &rapidjson::Value::IsInt,
                      [&](const rapidjson::Value& member) { out = member.GetInt(); });
}

bool GetUint(const rapidjson::Value& value, const char* key, unsigned& out) {
    return readMember(value, key, "an unsigned integer", &rapidjson::Value::IsUint,
                      [&](const rapidjson::Value& member) { out = member.GetUint(); });
}

bool GetBool(const rapidjson::Value& value, const char* key, bool& out) {
    return readMember(value, key, "an integer flag", &rapidjson::Value::IsInt,
                      [&](const rapidjson::Value& member) { out = member.GetInt() != 0; });
}

bool GetFloat(const rapidjson::Value& value, const char* key, float& out) {
    return readMember(
        value, key, "a number", &rapidjson::Value::IsNumber,
        [&](const rapidjson::Value& member) { out = static_cast<float>(member.GetDouble()); });
}

bool GetString(const rapidjson::Value& value, const char* key, std::string& out) {
    return readMember(value, key, "a text", &rapidjson::Value::IsString,
                      [&](const rapidjson::Value& member) { out = textOf(member); });
}

bool GetIntVector(const rapidjson::Value& value, const char* key, std::vector<int>& out) {
    // Stays empty when the member is absent, which then adds no numbers.
    std::string text;
    if (!GetString(value, key, text)) {
        return false;
    }
    std::vector<std::string> pieces;
    Util::splitString(text, '&', pieces);
    for (const std::string& piece : pieces) {
        out.push_back(Util::toInt(piece));
    }
    return true;
}

bool GetCharArr(const rapidjson::Value& value, const char* key, char (&field)[kTextFieldSize]) {
    return readMember(
        value, key, "a text", &rapidjson::Value::IsString, [&](const rapidjson::Value& member) {
            std::string text = textOf(member);
            // The last byte is kept for the terminator: 99 bytes fit, 100 are cut.
            if (text.size() >= kTextFieldSize) {
                engine::log("table member \"%s\" has %zu bytes; keeping the first %zu", key,
                            text.size(), kTextFieldSize - 1);
                text = engine::utf8::truncateBytes(text, kTextFieldSize - 1);
            }
            // Clearing first supplies the terminator and leaves nothing of a longer earlier text.
            std::memset(field, 0, sizeof field);
            std::memcpy(field, text.data(), text.size());
        });
}

bool GetIntPair(const rapidjson::Value& value, const char* key, int (&fields)[2]) {
    std::vector<int> numbers;
    if (!GetIntVector(value, key, numbers)) {
        return false;
    }
    // "40&30&20" sets 40 and 30; "40" sets neither field.
    if (numbers.size() >= 2) {
        fields[0] = numbers[0];
        fields[1] = numbers[1];
    }
    return true;
}
