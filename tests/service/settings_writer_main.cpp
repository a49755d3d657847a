// Starts as the program does on a settings file (locked, read, checked), says "ready", and once told
// "go" on standard input writes the file over and over, each time with the next [lc72131] if_khz from
// FIRST on, saying "wrote N" after each write: the test kills it with SIGKILL in the middle.
//   settings_writer FILE FIRST
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "service/startup.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_writer FILE FIRST\n");
        return 2;
    }
    Options options;
    options.settings = QString::fromLocal8Bit(argv[1]);
    QString error;
    std::optional<RunSettings> run = ReadSettingsFile(options, error);
    if (!run) {
        std::fprintf(stderr, "settings_writer: %s\n", qPrintable(error));
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    if (!std::getline(std::cin, go) || go != "go") {
        return 0;
    }
    SettingsSections sections = run->sections;
    // Bounded, in case the test that should kill it is gone.
    for (long version = std::stol(argv[2]), last = version + 100000; version < last; ++version) {
        sections["lc72131"]["if_khz"] = std::to_string(version);
        const SettingsFile::Saved saved = run->file->Write(sections);
        if (saved.outcome != SettingsFile::Saved::Outcome::Written) {
            std::fprintf(stderr, "settings_writer: %s\n", qPrintable(saved.message));
            return 1;
        }
        std::printf("wrote %ld\n", version);
        std::fflush(stdout);
    }
    return 0;
}
