/*
 * Converts a Value to whichever type the caller asks for. Numeric reads go through asDouble:
 * asFloat narrows its result, asInt clamps it, and asBool compares it with zero for kinds other
 * than booleans and strings. Kinds with no sensible conversion give zero, false or empty, and the
 * container reads and valueFor then return references to shared static empties.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

// Converting an out-of-range double to int is undefined behaviour, so NaN becomes 0 and the rest
// saturates: 1e12 gives the largest int. Fractions drop toward zero, so -2.7 gives -2.
int clampToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

double Value::asDouble() const {
    switch (getType()) {
        case Type::INTEGER:
            return std::get<int>(_data);
        case Type::FLOAT:
            return std::get<double>(_data);
        case Type::BOOLEAN:
            return std::get<bool>(_data) ? 1.0 : 0.0;
        case Type::STRING:
            // strtod reads the leading number and ignores what follows: "12px" gives 12 and "abc"
            // gives 0.
            return std::strtod(std::get<std::string>(_data).c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

int Value::asInt() const {
    if (getType() == Type::INTEGER) {
        return std::get<int>(_data);
    }
    return clampToInt(asDouble());
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_data);
        case Type::STRING: {
            const std::string& s = std::get<std::string>(_data);
            // Text other than "true" counts only through its number: "2" is true, while "0" and
            // "yes" are false.
            return s == "true" || (!s.empty() && s != "false" && asDouble() != 0.0);
        }
        default:
            return asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::STRING:
            return std::get<std::string>(_data);
        case Type::INTEGER:
            return std::to_string(std::get<int>(_data));
        case Type::FLOAT: {
            char text[32];
            // %g keeps six significant digits, so 0.1234567 becomes "0.123457" and does not read
            // back exactly.
            std::snprintf(text, sizeof text, "%g", std::get<double>(_data));
            return text;
        }
        case Type::BOOLEAN:
            return std::get<bool>(_data) ? "true" : "false";
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return getType() == Type::VECTOR ? std::get<ValueVector>(_data) : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return getType() == Type::MAP ? std::get<ValueMap>(_data) : emptyMap();
}

const Value& valueFor(const ValueMap& map, const std::string& key) {
    static const Value null;
    auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

}  // namespace engine
