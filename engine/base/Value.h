#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A loosely typed value as resource files carry them: property lists and tile-map properties.
// Reading it as another type converts where that is meaningful ("12" reads as the integer 12)
// and gives zero, false or empty otherwise.
class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, BOOLEAN, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(int v) : _data(v) {}
    explicit Value(double v) : _data(v) {}
    explicit Value(float v) : _data(static_cast<double>(v)) {}
    explicit Value(bool v) : _data(v) {}
    explicit Value(std::string v) : _data(std::move(v)) {}
    explicit Value(const char* v) : _data(std::string(v)) {}
    explicit Value(ValueVector v) : _data(std::move(v)) {}
    explicit Value(ValueMap v) : _data(std::move(v)) {}

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // Empty when the value is not of that kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const { return _data == other._data; }
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, int, double, bool, std::string, ValueVector, ValueMap> _data;
};

// The value stored under `key`, or a null value.
const Value& valueFor(const ValueMap& map, const std::string& key);

}  // namespace engine
