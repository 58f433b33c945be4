/*
 * Turns a benchmark's command line into checked Options, or ends the process with the usage text.
 * Parsing reports a problem through its empty result and the error string, and only
 * fromCommandLine prints and exits. Both build their parser with the same option definitions, so
 * the help describes exactly what parsing accepts.
 */
#include "options.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdlib>

namespace Bench {

namespace {

// Names without dashes, as QCommandLineParser takes them; definition and lookup share them.
const QLatin1String largeOption("large");
const QLatin1String quickOption("quick");
const QLatin1String roundsOption("rounds");
const QLatin1String noHeaderOption("no-header");

void defineOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Measures a command of corvaneclient against a reference doing the same work."));
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(largeOption, QStringLiteral("Also measure the large sizes (a million items).")));
    parser.addOption(QCommandLineOption(quickOption, QStringLiteral("Tiny sizes and one round, to check that the benchmark runs.")));
    parser.addOption(QCommandLineOption(roundsOption, QStringLiteral("Timed runs of each program per measurement (default 5)."), QStringLiteral("count")));
    parser.addOption(QCommandLineOption(noHeaderOption, QStringLiteral("Print the rows without the table's header.")));
}

}

std::optional<Options> Options::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    defineOptions(parser);
    // parse() returns false on an unknown option or a missing value, where process() would end the
    // program itself.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // The parser collects stray words without complaint, so they have to be refused here.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Unexpected argument '%1'").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    Options options;
    options.large = parser.isSet(largeOption);
    options.quick = parser.isSet(quickOption);
    options.header = !parser.isSet(noHeaderOption);
    if (options.large && options.quick) {
        *error = QStringLiteral("--large and --quick exclude each other");
        return std::nullopt;
    }
    // Applied before --rounds is read, so an explicit count wins: --quick --rounds 3 keeps the
    // tiny sizes but runs three rounds.
    if (options.quick) {
        options.rounds = 1;
    }
    if (parser.isSet(roundsOption)) {
        bool isNumber = false;
        options.rounds = parser.value(roundsOption).toInt(&isNumber);
        // Text such as "abc" and numbers too large for an int clear isNumber; 0 and negative
        // numbers convert but fail the second check.
        if (!isNumber || options.rounds < 1) {
            *error = QStringLiteral("--rounds needs a whole number of at least 1, not '%1'").arg(parser.value(roundsOption));
            return std::nullopt;
        }
    }
    return options;
}

Options Options::fromCommandLine(const QStringList &arguments)
{
    // Looked for before parsing, so a request for help succeeds even next to an option that
    // parsing would refuse.
    const bool askedForHelp = arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
    QString error;
    const std::optional<Options> options = askedForHelp ? std::nullopt : parse(arguments, &error);
    if (options) {
        return *options;
    }
    QCommandLineParser parser;
    defineOptions(parser);
    QTextStream err(stderr);
    if (!askedForHelp) {
        err << error << Qt::endl;
    }
    err << parser.helpText();
    // std::exit does not destroy local objects, so text still buffered in the stream would be lost
    // without this flush.
    err.flush();
    std::exit(askedForHelp ? EXIT_SUCCESS : EXIT_FAILURE);
}

}
