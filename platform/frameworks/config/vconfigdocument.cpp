#include "vconfigdocument_p.h"

#include "vconfigescape_p.h"

#include <algorithm>
#include <optional>

namespace VConfigInternal {

namespace {

struct Header {
    QStringList path;
    bool immutable = false;
};

bool startsWith(const QStringList &path, const QStringList &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.cbegin(), prefix.cend(), path.cbegin());
}

// Options follow a name as bracketed words starting with "$"; of these only "i" (immutable)
// means something here. Others, like the expansion marker "$e", are ignored.
bool optionsMarkImmutable(QStringView options)
{
    return options.contains(QLatin1Char('i'));
}

// Parses "[A][B]" or "[A][B][$i]" (already trimmed). Returns nothing for anything else,
// including headers with an empty name.
std::optional<Header> parseHeader(QStringView text)
{
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('[')) {
            return std::nullopt;
        }
        qsizetype close = i + 1;
        while (close < text.size() && text.at(close) != QLatin1Char(']')) {
            close += text.at(close) == QLatin1Char('\\') ? 2 : 1;
        }
        if (close >= text.size()) {
            return std::nullopt;
        }
        words.append(text.sliced(i + 1, close - i - 1));
        i = close + 1;
    }

    Header header;
    while (!words.isEmpty() && words.constLast().startsWith(QLatin1Char('$'))) {
        header.immutable = header.immutable || optionsMarkImmutable(words.constLast().sliced(1));
        words.removeLast();
    }
    if (words.isEmpty()) {
        return std::nullopt;
    }
    for (const QStringView word : std::as_const(words)) {
        const QString name = unescapeToString(word);
        if (name.isEmpty()) {
            return std::nullopt;
        }
        header.path.append(name);
    }
    return header;
}

// Parses "key=value" or "key[$i]=value" (already trimmed). Returns nothing when there is no
// unescaped "=" or the key is empty.
std::optional<Entry> parseEntry(QStringView text)
{
    qsizetype equals = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (text.at(i) == QLatin1Char('=')) {
            equals = i;
            break;
        }
    }
    if (equals < 0) {
        return std::nullopt;
    }

    Entry entry;
    QStringView rawKey = trimBlanks(text.first(equals));
    while (rawKey.endsWith(QLatin1Char(']'))) {
        const qsizetype open = rawKey.lastIndexOf(QLatin1String("[$"));
        if (open < 0 || isEscaped(rawKey, open) || rawKey.indexOf(QLatin1Char(']'), open) != rawKey.size() - 1) {
            break;
        }
        entry.immutable = entry.immutable || optionsMarkImmutable(rawKey.sliced(open + 2, rawKey.size() - open - 3));
        rawKey = trimBlanks(rawKey.first(open));
    }
    entry.key = unescapeToString(rawKey);
    if (entry.key.isEmpty()) {
        return std::nullopt;
    }
    entry.value = trimBlanks(text.sliced(equals + 1)).toString();
    return entry;
}

QString headerText(const QStringList &path)
{
    QString text;
    for (const QString &name : path) {
        text += QLatin1Char('[') + escapeGroupName(name) + QLatin1Char(']');
    }
    return text;
}

QString entryText(const Entry &entry)
{
    return escapeKey(entry.key) + QLatin1Char('=') + entry.value;
}

bool hasEntries(const auto &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const auto &line) { return line.isEntry; });
}

// Returns the index after the last line that is not blank (0 when there is none).
qsizetype endOfContent(const auto &lines)
{
    qsizetype end = qsizetype(lines.size());
    while (end > 0 && trimBlanks(lines[end - 1].text).isEmpty()) {
        --end;
    }
    return end;
}

// Returns the index after the last entry line (0 when there is none).
qsizetype endOfEntries(const auto &lines)
{
    qsizetype end = qsizetype(lines.size());
    while (end > 0 && !lines[end - 1].isEntry) {
        --end;
    }
    return end;
}

} // namespace

Document Document::parse(const QByteArray &data)
{
    Document document;
    QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start an empty one.
    if (lines.constLast().isEmpty()) {
        lines.removeLast();
    }

    Section *current = nullptr;
    // Where the current group's next line goes: at its end, or, when a repeated header
    // continues an earlier group, after that group's last line other than a blank one, so that
    // the blank lines separating it from the next group stay at its end.
    qsizetype insertAt = 0;
    for (QString &text : lines) {
        if (text.endsWith(QLatin1Char('\r'))) {
            text.chop(1);
        }
        const QStringView trimmed = trimBlanks(text);

        if (trimmed.startsWith(QLatin1Char('['))) {
            if (const std::optional<Header> header = parseHeader(trimmed)) {
                current = document.section(header->path);
                if (current) {
                    insertAt = endOfContent(current->lines);
                } else {
                    document.m_sections.push_back(Section{header->path, false, text, {}});
                    current = &document.m_sections.back();
                    insertAt = 0;
                }
                if (header->immutable && !current->immutable) {
                    current->immutable = true;
                    current->header = text;
                }
                continue;
            }
        }
        if (!current) {
            document.m_preamble.push_back(Line{text, false, {}});
            continue;
        }
        Line line{text, false, {}};
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')) && !trimmed.startsWith(QLatin1Char('['))) {
            if (std::optional<Entry> entry = parseEntry(trimmed)) {
                line.isEntry = true;
                line.entry = std::move(*entry);
                if (Line *earlier = findEntryLine(*current, line.entry.key)) {
                    if (!earlier->entry.immutable) {
                        *earlier = std::move(line);
                    }
                    continue;
                }
            }
        }
        current->lines.insert(current->lines.begin() + insertAt, std::move(line));
        ++insertAt;
    }
    return document;
}

Document::Line *Document::findEntryLine(Section &section, const QString &key)
{
    const auto found = std::find_if(section.lines.begin(), section.lines.end(), [&](const Line &line) {
        return line.isEntry && line.entry.key == key;
    });
    return found == section.lines.end() ? nullptr : &*found;
}

QByteArray Document::serialize() const
{
    QString text;
    // A line's text may end in a carriage return of its own (a value read from "k=v\r\r\n"
    // is "v\r"). Ended with LF alone, that return would read back as half of a CRLF line end
    // and be dropped; ended with CRLF, the reader drops the added one and keeps it.
    const auto appendLine = [&text](const QString &line) {
        text += line;
        if (line.endsWith(QLatin1Char('\r'))) {
            text += QLatin1Char('\r');
        }
        text += QLatin1Char('\n');
    };
    for (const Line &line : m_preamble) {
        appendLine(line.text);
    }
    for (const Section &section : m_sections) {
        appendLine(section.header);
        for (const Line &line : section.lines) {
            appendLine(line.text);
        }
    }
    return text.toUtf8();
}

bool Document::isModified() const
{
    return m_modified;
}

void Document::markSaved()
{
    m_modified = false;
}

const Document::Section *Document::section(const QStringList &path) const
{
    const auto found = std::find_if(m_sections.cbegin(), m_sections.cend(), [&](const Section &s) { return s.path == path; });
    return found == m_sections.cend() ? nullptr : &*found;
}

Document::Section *Document::section(const QStringList &path)
{
    return const_cast<Section *>(std::as_const(*this).section(path));
}

const Entry *Document::entry(const QStringList &path, const QString &key) const
{
    const Section *s = section(path);
    if (!s) {
        return nullptr;
    }
    for (const Line &line : s->lines) {
        if (line.isEntry && line.entry.key == key) {
            return &line.entry;
        }
    }
    return nullptr;
}

QList<Entry> Document::entries(const QStringList &path) const
{
    QList<Entry> result;
    if (const Section *s = section(path)) {
        for (const Line &line : s->lines) {
            if (line.isEntry) {
                result.append(line.entry);
            }
        }
    }
    return result;
}

QStringList Document::childGroups(const QStringList &path) const
{
    QStringList names;
    for (const Section &s : m_sections) {
        if (s.path.size() > path.size() && startsWith(s.path, path) && hasEntries(s.lines)) {
            const QString &name = s.path.at(path.size());
            if (!names.contains(name)) {
                names.append(name);
            }
        }
    }
    return names;
}

bool Document::hasGroup(const QStringList &path) const
{
    return std::any_of(m_sections.cbegin(), m_sections.cend(), [&](const Section &s) {
        return startsWith(s.path, path) && hasEntries(s.lines);
    });
}

QList<QStringList> Document::groupsBelow(const QStringList &path) const
{
    QList<QStringList> paths;
    for (const Section &s : m_sections) {
        if (startsWith(s.path, path) && hasEntries(s.lines)) {
            paths.append(s.path);
        }
    }
    return paths;
}

bool Document::isGroupImmutable(const QStringList &path) const
{
    return std::any_of(m_sections.cbegin(), m_sections.cend(), [&](const Section &s) {
        return s.immutable && startsWith(path, s.path);
    });
}

bool Document::isEntryImmutable(const QStringList &path, const QString &key) const
{
    if (isGroupImmutable(path)) {
        return true;
    }
    const Entry *found = entry(path, key);
    return found && found->immutable;
}

Document::Section &Document::appendSection(const QStringList &path)
{
    // Keep a blank line between groups, as people write them.
    const bool isEmpty = m_sections.empty() && m_preamble.empty();
    std::vector<Line> &previous = m_sections.empty() ? m_preamble : m_sections.back().lines;
    if (!isEmpty && endOfContent(previous) == qsizetype(previous.size())) {
        previous.push_back(Line{});
    }
    m_sections.push_back(Section{path, false, headerText(path), {}});
    return m_sections.back();
}

void Document::setValue(const QStringList &path, const QString &key, const QString &value)
{
    if (key.isEmpty() || path.contains(QString()) || isEntryImmutable(path, key)) {
        return;
    }
    Section *s = section(path);
    if (!s) {
        s = &appendSection(path);
    }
    if (Line *line = findEntryLine(*s, key)) {
        if (line->entry.value != value) {
            line->entry.value = value;
            line->text = entryText(line->entry);
            m_modified = true;
        }
        return;
    }

    // A new entry goes after the group's last entry, or after its last non-blank line when it
    // has none, so that it stays above the blank line separating it from the next group.
    qsizetype position = endOfEntries(s->lines);
    if (position == 0) {
        position = endOfContent(s->lines);
    }
    Entry entry{key, value, false};
    const QString text = entryText(entry);
    s->lines.insert(s->lines.begin() + position, Line{text, true, std::move(entry)});
    m_modified = true;
}

void Document::removeEntry(const QStringList &path, const QString &key)
{
    if (isEntryImmutable(path, key)) {
        return;
    }
    Section *s = section(path);
    if (!s) {
        return;
    }
    const auto erased = std::erase_if(s->lines, [&](const Line &line) { return line.isEntry && line.entry.key == key; });
    m_modified = m_modified || erased > 0;
}

void Document::removeGroup(const QStringList &path)
{
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (!startsWith(it->path, path) || isGroupImmutable(it->path)) {
            ++it;
            continue;
        }
        const auto erased = std::erase_if(it->lines, [](const Line &line) { return line.isEntry && !line.entry.immutable; });
        m_modified = m_modified || erased > 0;
        if (hasEntries(it->lines)) {
            ++it;
        } else {
            it = m_sections.erase(it);
            m_modified = true;
        }
    }
}

}
