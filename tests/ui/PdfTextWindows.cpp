// Under Wine, the PDF is read back by the host's own pdftotext: a Windows program cannot start
// a Linux one by CreateProcess, but Wine's ntdll can, and its kernel32 names the host's files.
#include <gtest/gtest.h>
#include <windows.h>

#include <QFile>
#include <memory>
#include <string>

#include "PdfText.h"

namespace {

using Spawn = LONG (*)(char* const argv[], int wait);
using HostName = char* (*)(const wchar_t* name);

template <typename Function>
Function Wine(const wchar_t* module, const char* name) {
    const FARPROC found = ::GetProcAddress(::GetModuleHandleW(module), name);
    // Through the one function type that converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

struct HeapFreer {
    void operator()(char* text) const { ::HeapFree(::GetProcessHeap(), 0, text); }
};
using HostText = std::unique_ptr<char, HeapFreer>;

}  // namespace

QString PdfText(const QString& pdf) {
    const auto spawn = Wine<Spawn>(L"ntdll.dll", "__wine_unix_spawnvp");
    const auto hostName = Wine<HostName>(L"kernel32.dll", "wine_get_unix_file_name");
    if (spawn == nullptr || hostName == nullptr) {
        ADD_FAILURE() << "no pdftotext to read the PDF back: only Wine's host has one";
        return {};
    }
    const QString textFile = pdf + QStringLiteral(".txt");
    QFile::remove(textFile);
    const HostText from(hostName(pdf.toStdWString().c_str()));
    const HostText to(hostName(textFile.toStdWString().c_str()));
    if (!from || !to) {
        ADD_FAILURE() << "Wine gave no host name for " << pdf.toStdString();
        return {};
    }
    std::string program = "pdftotext";
    std::string layout = "-layout";
    char* const argv[] = {program.data(), layout.data(), from.get(), to.get(), nullptr};
    EXPECT_EQ(spawn(argv, 1), 0) << "pdftotext did not start";
    QFile text(textFile);
    EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << "pdftotext wrote no text";
    return QString::fromUtf8(text.readAll());
}
