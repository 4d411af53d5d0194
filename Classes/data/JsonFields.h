#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "data/TableRecords.h"

// Readers of one member of a table row. An absent member leaves the output as it was and
// counts as read. A member of the wrong JSON type is logged, leaves the output alone and
// makes the reader return false, so that the loader can refuse the malformed table.

// A JSON integer in the int range.
bool GetInt(const rapidjson::Value& value, const char* key, int& out);
// A JSON integer from 0 to the unsigned range.
bool GetUint(const rapidjson::Value& value, const char* key, unsigned& out);
// A JSON integer (not true/false): 0 is false, anything else true.
bool GetBool(const rapidjson::Value& value, const char* key, bool& out);
// Any JSON number, narrowed to float.
bool GetFloat(const rapidjson::Value& value, const char* key, float& out);
bool GetString(const rapidjson::Value& value, const char* key, std::string& out);
// A text of integers joined by "&" ("40&30"), appended to `out`; "" adds nothing.
bool GetIntVector(const rapidjson::Value& value, const char* key, std::vector<int>& out);
// A text into a fixed field, zero-filled; a text too long for it keeps its first 99 bytes,
// cut at a character boundary, and is logged.
bool GetCharArr(const rapidjson::Value& value, const char* key, char (&field)[kTextFieldSize]);
// The first two numbers of a GetIntVector text; with fewer the fields keep their values.
bool GetIntPair(const rapidjson::Value& value, const char* key, int (&fields)[2]);
