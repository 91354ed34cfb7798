#pragma once
// Runs the qxbundle executable without a shell and captures its output.
#include <string>
#include <vector>

namespace QXTest {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ToolResult RunQxbundle(const std::vector<std::string>& args, const std::string& scratchDir);

}  // namespace QXTest
