#include "ReportFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The text of the last failure of the C library's file calls, which the streams use.
std::string LastFileError() {
    return errno != 0 ? std::generic_category().message(errno) : "The file could not be written.";
}

std::string WriteWhole(const std::string& path, const ReportTable& table, ReportFormat format) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return LastFileError();
    }
    WriteReport(file, table, format);
    file.close();
    return file ? "" : LastFileError();
}

}  // namespace

std::string WriteReportFile(const std::string& path, const ReportTable& table,
                            ReportFormat format) {
    const std::string temporary = path + ".part";
    std::string failure = WriteWhole(temporary, table, format);
    if (failure.empty()) {
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (error) {
            failure = error.message();
        }
    }
    if (!failure.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return failure;
}
