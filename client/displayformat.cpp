#include "displayformat.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <charconv>

namespace {

__extension__ typedef unsigned __int128 WideUnsigned;

QString qtDataSize(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

// How the system locale writes a size, where it is the C locale. Qt's system locale of that
// name groups thousands ("1,000 bytes"), unlike QLocale::c().
struct CSizeForm {
    bool applies;
    bool groupsThousands;
};

CSizeForm systemSizeForm()
{
    static const CSizeForm form = [] {
        const QLocale system = QLocale::system();
        const bool groups = !(system.numberOptions() & QLocale::OmitGroupSeparator);
        return CSizeForm{system.language() == QLocale::C && (!groups || system.groupSeparator() == QLatin1String(",")), groups};
    }();
    return form;
}

// Writes `value` in decimal, with a comma between groups of three digits if `grouped`.
char *writeWholeNumber(char *out, quint64 value, bool grouped)
{
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = int(end - digits);
    for (int i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0) {
            *out++ = ',';
        }
        *out++ = digits[i];
    }
    return out;
}

// The C locale's form of formattedDataSize(): "N bytes" below a KiB, else the size in the
// largest IEC unit that keeps it at 1 or more, with two decimals. Qt divides the size as a
// double and rounds a half up, so the hundredths are made from that double's exact value.
QString cDataSize(qint64 bytes, bool groupsThousands)
{
    static constexpr std::array<const char *, 7> units{"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    char text[64];
    char *end = text;
    const quint64 magnitude = bytes < 0 ? 0 - quint64(bytes) : quint64(bytes);
    int power = 0;
    while (power + 1 < int(units.size()) && magnitude >> (10 * (power + 1)) != 0) {
        ++power;
    }
    if (bytes < 0) {
        *end++ = '-';
    }
    if (power == 0) {
        end = writeWholeNumber(end, magnitude, groupsThousands);
    } else {
        const int shift = 10 * power;
        // The size as the double Qt divides: exact up to 2^53, rounded beyond.
        const auto asDouble = quint64(double(magnitude));
        const auto scaled = (static_cast<WideUnsigned>(asDouble) * 100 + (quint64(1) << (shift - 1))) >> shift;
        const auto hundredths = quint64(scaled);
        end = writeWholeNumber(end, hundredths / 100, groupsThousands);
        *end++ = '.';
        *end++ = char('0' + hundredths / 10 % 10);
        *end++ = char('0' + hundredths % 10);
    }
    *end++ = ' ';
    for (const char *unit = units[power]; *unit; ++unit) {
        *end++ = *unit;
    }
    return QString::fromLatin1(text, end - text);
}

// The days since 1970-01-01 as a proleptic Gregorian date (the well-known days-to-civil
// arithmetic over 400-year eras).
struct CivilDate {
    qint64 year;
    int month;
    int day;
};

CivilDate civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

char *writeTwoDigits(char *out, int value)
{
    *out++ = char('0' + value / 10);
    *out++ = char('0' + value % 10);
    return out;
}

char *writeName(char *out, const char *name)
{
    out[0] = name[0];
    out[1] = name[1];
    out[2] = name[2];
    return out + 3;
}

}

QString DisplayFormat::dataSize(qint64 bytes)
{
    const CSizeForm form = systemSizeForm();
    return form.applies ? cDataSize(bytes, form.groupsThousands) : qtDataSize(bytes);
}

QString DisplayFormat::time(const QDateTime &time)
{
    static constexpr qint64 msecsPerDay = 86400000;
    static constexpr std::array<const char *, 7> weekDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (time.isValid()) {
        const qint64 msecs = time.toMSecsSinceEpoch();
        const qint64 days = msecs >= 0 ? msecs / msecsPerDay : (msecs - msecsPerDay + 1) / msecsPerDay;
        const CivilDate date = civilFromDays(days);
        if (date.year >= 1000 && date.year <= 9999) {
            const int secondOfDay = int((msecs - days * msecsPerDay) / 1000);
            char text[32];
            char *out = writeName(text, weekDays[((days % 7) + 11) % 7]);
            *out++ = ' ';
            out = writeName(out, months[date.month - 1]);
            *out++ = ' ';
            if (date.day >= 10) {
                *out++ = char('0' + date.day / 10);
            }
            *out++ = char('0' + date.day % 10);
            *out++ = ' ';
            out = writeTwoDigits(out, secondOfDay / 3600);
            *out++ = ':';
            out = writeTwoDigits(out, secondOfDay / 60 % 60);
            *out++ = ':';
            out = writeTwoDigits(out, secondOfDay % 60);
            *out++ = ' ';
            out = writeTwoDigits(out, int(date.year / 100));
            out = writeTwoDigits(out, int(date.year % 100));
            for (const char c : {' ', 'U', 'T', 'C'}) {
                *out++ = c;
            }
            return QString::fromLatin1(text, out - text);
        }
    }
    // Qt's text date form, spelt out: Qt::TextDate names the zone of a UTC time itself
    // ("... GMT"), which would put two zone names on the line.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd MMM d HH:mm:ss yyyy")) + QLatin1String(" UTC");
}
