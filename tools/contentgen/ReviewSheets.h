#pragma once

#include <string>

namespace gen {

// Review pictures, so that anybody can judge the art at a glance. Each takes the resource folder
// and writes PNG files into the output folder; false when something could not be read or written.
bool renderContactSheets(const std::string& resources, const std::string& out);
bool renderPlainPictures(const std::string& resources, const std::string& out);
bool renderMapPreviews(const std::string& resources, const std::string& out);
bool renderTableOverview(const std::string& resources, const std::string& out);
bool renderSceneMockups(const std::string& resources, const std::string& out);

}  // namespace gen
