#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Bench {

// What every benchmark program accepts on its command line.
struct Options {
    // Also the large sizes (a million items), which take far longer to seed and to run.
    bool large = false;
    // Tiny sizes and one round: shows that the benchmark still runs end to end, measures
    // nothing worth reading.
    bool quick = false;
    // How many timed runs of each program a measurement takes the median of.
    int rounds = 5;
    // Whether to print the table's header; a report of several programs prints it once.
    bool header = true;

    // Returns the options of `arguments` (the program name first), or nothing with `error`
    // set to a message for a user.
    static std::optional<Options> parse(const QStringList &arguments, QString *error);
    // The options of this process's command line. Prints the usage and ends the program for
    // a command line it cannot read, or when asked for help.
    static Options fromCommandLine(const QStringList &arguments);
};

}
