/*
 * Rebuilds the arguments from the wide command line so that each can be converted into the form
 * its use needs. The value after --store or --out becomes UTF-8, and every other argument uses the
 * ANSI code page.
 */
#include "Arguments.h"

#include "vxshared/HandleOwners_win.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace {

using OwnedArguments = std::unique_ptr<LPWSTR, LocalMemoryFreer>;

std::string InCodePage(const wchar_t* wide, UINT codePage) {
    // With a null buffer and a length of -1, the call returns the size needed including the
    // terminating null.
    const int length = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string text(length, '\0');
    WideCharToMultiByte(codePage, 0, wide, -1, text.data(), length, nullptr, nullptr);
    // Drops the null that the converted length counted.
    text.pop_back();
    return text;
}

// A value can never begin with "--", so an argument after one of these options is its file.
bool NamesFile(const std::wstring& previous) {
    return previous == L"--store" || previous == L"--out";
}

}  // namespace

std::vector<std::string> CommandArguments(int argc, char** argv) {
    int count = 0;
    const OwnedArguments wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide || count != argc) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program's name, which also gives every argument a previous one to
    // test.
    for (int i = 1; i < count; ++i) {
        const bool file = NamesFile(wide.get()[i - 1]);
        arguments.push_back(InCodePage(wide.get()[i], file ? CP_UTF8 : CP_ACP));
    }
    return arguments;
}
