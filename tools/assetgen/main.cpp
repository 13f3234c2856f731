// Lays out the program folder's content: assetgen <program folder>.
#include <cstdio>

#include "tools/assetgen/program_content.h"

// Returns 2 on wrong usage. Otherwise it lists each failed file on stderr, prints the count
// written, and returns 1 if anything failed or 0 if nothing did.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <program folder>\n");
        return 2;
    }
    mv::assetgen::ContentReport report = mv::assetgen::GenerateProgramContent(argv[1]);
    for (const std::string& failure : report.failures) std::fprintf(stderr, "assetgen: could not write %s\n", failure.c_str());
    std::printf("assetgen: %d files written into %s\n", report.filesWritten, argv[1]);
    return report.failures.empty() ? 0 : 1;
}
