/*
 * Reads and writes typed values in one group of a configuration document. A handle keeps no
 * values, only its path and pointers to the configuration, so each call looks the data up again
 * and sees what other handles changed. Reads fetch the escaped text through rawValue() and decode
 * it for the requested type; writes turn the value into escaped text and pass it to
 * writeRawValue(). copyTo() carries the escaped text across without decoding it.
 */
#include "vconfiggroup.h"

#include "vconfig.h"
#include "vconfigdocument_p.h"
#include "vconfigescape_p.h"

#include <QLocale>

#include <optional>

namespace {

// Has no general body: only the types specialised below can be parsed, and another one does not
// build.
template<typename Number>
std::optional<Number> parseNumber(const QString &text);

template<>
std::optional<int> parseNumber<int>(const QString &text)
{
    // " 42 " gives 42, while an empty text, "4.5" and the too large "3000000000" give nothing,
    // which lets the caller fall back to its default.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

template<>
std::optional<qint64> parseNumber<qint64>(const QString &text)
{
    // The wider range accepts "3000000000", which the int version rejects.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

template<>
std::optional<double> parseNumber<double>(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Files written by hand say a truth value in more ways than the "true" and "false" written here.
std::optional<bool> parseBool(const QString &text)
{
    // Words added to either list must be in lower case, because the text is lowered before it is
    // compared.
    static const QStringList trueWords{QStringLiteral("true"), QStringLiteral("on"), QStringLiteral("yes"), QStringLiteral("1")};
    static const QStringList falseWords{QStringLiteral("false"), QStringLiteral("off"), QStringLiteral("no"), QStringLiteral("0")};
    const QString word = text.trimmed().toLower();
    if (trueWords.contains(word)) {
        return true;
    }
    if (falseWords.contains(word)) {
        return false;
    }
    // Any other text, such as "2" or an empty value, is neither true nor false and leaves the
    // choice to the caller's default.
    return std::nullopt;
}

} // namespace

// The name becomes a single path element whatever characters it holds; nested paths are built by
// group().
VConfigGroup::VConfigGroup(VConfig *config, const QString &name)
    : VConfigGroup(config, QStringList{name})
{
}

// Needs a non-null `config`. The lock yields null when no shared pointer owns the configuration,
// so m_keepOpen stays empty for a plain VConfig and the lifetime is then the caller's concern.
// Access goes through m_config in both cases.
VConfigGroup::VConfigGroup(VConfig *config, const QStringList &path)
    : m_keepOpen(config->weak_from_this().lock())
    , m_config(config)
    , m_path(path)
{
}

QString VConfigGroup::name() const
{
    // The path is never empty: the public constructor puts in one name and group() only appends to
    // it.
    return m_path.constLast();
}

VConfig *VConfigGroup::config() const
{
    return m_config;
}

VConfigGroup VConfigGroup::group(const QString &name) const
{
    // The nested handle takes its own hold on a shared configuration, so it may outlive this one.
    return VConfigGroup(m_config, m_path + QStringList{name});
}

QStringList VConfigGroup::groupList() const
{
    return m_config->m_document->childGroups(m_path);
}

bool VConfigGroup::hasGroup(const QString &name) const
{
    return m_config->m_document->hasGroup(m_path + QStringList{name});
}

QStringList VConfigGroup::keyList() const
{
    QStringList keys;
    for (const VConfigInternal::Entry &entry : m_config->m_document->entries(m_path)) {
        keys.append(entry.key);
    }
    return keys;
}

QMap<QString, QString> VConfigGroup::entryMap() const
{
    QMap<QString, QString> map;
    for (const VConfigInternal::Entry &entry : m_config->m_document->entries(m_path)) {
        // The map sorts by key, so the file order that keyList() keeps is lost. A list loses its
        // structure as text: a stored a\,b,c becomes "a,b,c".
        map.insert(entry.key, VConfigInternal::unescapeToString(entry.value));
    }
    return map;
}

bool VConfigGroup::hasKey(const QString &key) const
{
    // An entry with an empty value still counts as present, since null stands for an absent key
    // only.
    return rawValue(key) != nullptr;
}

bool VConfigGroup::isImmutable() const
{
    return m_config->m_document->isGroupImmutable(m_path);
}

bool VConfigGroup::isEntryImmutable(const QString &key) const
{
    return m_config->m_document->isEntryImmutable(m_path, key);
}

// The result points into the entry that the document returned and is not a copy. Use it at once,
// before any write or removal changes the document.
const QString *VConfigGroup::rawValue(const QString &key) const
{
    const VConfigInternal::Entry *entry = m_config->m_document->entry(m_path, key);
    return entry ? &entry->value : nullptr;
}

void VConfigGroup::writeRawValue(const QString &key, const QString &value)
{
    // Nothing is checked here: it is the document that refuses a write to an immutable entry.
    m_config->m_document->setValue(m_path, key, value);
}

QString VConfigGroup::readEntry(const QString &key, const QString &defaultValue) const
{
    const QString *raw = rawValue(key);
    return raw ? VConfigInternal::unescapeToString(*raw) : defaultValue;
}

bool VConfigGroup::readEntry(const QString &key, bool defaultValue) const
{
    const QString *raw = rawValue(key);
    // The default is returned on two paths: no entry at all, or a text that parseBool() does not
    // recognise.
    return raw ? parseBool(VConfigInternal::unescapeToString(*raw)).value_or(defaultValue) : defaultValue;
}

int VConfigGroup::readEntry(const QString &key, int defaultValue) const
{
    const QString *raw = rawValue(key);
    return raw ? parseNumber<int>(VConfigInternal::unescapeToString(*raw)).value_or(defaultValue) : defaultValue;
}

qint64 VConfigGroup::readEntry(const QString &key, qint64 defaultValue) const
{
    const QString *raw = rawValue(key);
    return raw ? parseNumber<qint64>(VConfigInternal::unescapeToString(*raw)).value_or(defaultValue) : defaultValue;
}

double VConfigGroup::readEntry(const QString &key, double defaultValue) const
{
    const QString *raw = rawValue(key);
    return raw ? parseNumber<double>(VConfigInternal::unescapeToString(*raw)).value_or(defaultValue) : defaultValue;
}

QStringList VConfigGroup::readEntry(const QString &key, const QStringList &defaultValue) const
{
    const QString *raw = rawValue(key);
    // A present but empty entry gives the empty list, not the default. A user can thus clear a
    // list whose default has items.
    return raw ? VConfigInternal::unescapeList(*raw) : defaultValue;
}

QByteArray VConfigGroup::readEntry(const QString &key, const QByteArray &defaultValue) const
{
    const QString *raw = rawValue(key);
    // The bytes are returned without passing through a QString, so an escaped \xff stays the
    // single byte 0xFF even though it is not valid UTF-8.
    return raw ? VConfigInternal::unescape(*raw) : defaultValue;
}

QList<int> VConfigGroup::readEntry(const QString &key, const QList<int> &defaultValue) const
{
    const QString *raw = rawValue(key);
    if (!raw) {
        return defaultValue;
    }
    QList<int> numbers;
    for (const QString &item : VConfigInternal::unescapeList(*raw)) {
        const std::optional<int> number = parseNumber<int>(item);
        // One bad item rejects the whole list: "1,x,3" gives the default rather than 1 and 3, and
        // so does "1,,3", whose middle item is empty. An empty value has no items and gives an
        // empty list.
        if (!number) {
            return defaultValue;
        }
        numbers.append(*number);
    }
    return numbers;
}

void VConfigGroup::writeEntry(const QString &key, const QString &value)
{
    writeRawValue(key, VConfigInternal::escapeValue(value));
}

void VConfigGroup::writeEntry(const QString &key, bool value)
{
    // These words hold no character that needs escaping, so they are stored directly, as are the
    // numbers below.
    writeRawValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void VConfigGroup::writeEntry(const QString &key, int value)
{
    writeRawValue(key, QString::number(value));
}

void VConfigGroup::writeEntry(const QString &key, qint64 value)
{
    writeRawValue(key, QString::number(value));
}

void VConfigGroup::writeEntry(const QString &key, double value)
{
    // The shortest text that reads back as the same number, independent of the locale.
    writeRawValue(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void VConfigGroup::writeEntry(const QString &key, const QStringList &value)
{
    // Only commas inside items are escaped, which leaves the separators for unescapeList() to
    // split at: the items "a,b" and "c" are stored as a\,b,c.
    writeRawValue(key, VConfigInternal::escapeList(value));
}

void VConfigGroup::writeEntry(const QString &key, const QByteArray &value)
{
    writeRawValue(key, VConfigInternal::escapeBytes(value));
}

void VConfigGroup::writeEntry(const QString &key, const QList<int> &value)
{
    QStringList items;
    items.reserve(value.size());
    for (const int number : value) {
        items.append(QString::number(number));
    }
    // Digits and minus signs need no escaping, so a plain join is enough: 3 and -1 become "3,-1".
    // An empty list becomes an empty value, which reads back as an empty list.
    writeRawValue(key, items.join(QLatin1Char(',')));
}

void VConfigGroup::deleteEntry(const QString &key)
{
    m_config->m_document->removeEntry(m_path, key);
}

void VConfigGroup::deleteGroup()
{
    m_config->m_document->removeGroup(m_path);
}

void VConfigGroup::copyTo(VConfigGroup &target) const
{
    // Collected first: the target may lie inside this group, and copying adds groups there.
    const QList<QStringList> sourcePaths = m_config->m_document->groupsBelow(m_path);
    for (const QStringList &sourcePath : sourcePaths) {
        // Replaces this group's path with the target's. Copying [A] to [X] turns A, B, C into X,
        // B, C; for the path of this group itself nothing remains after the cut, so its entries
        // land directly in the target.
        const QStringList targetPath = target.m_path + sourcePath.mid(m_path.size());
        // Held as a list of its own, because setValue() below may change the same document while
        // the loop runs.
        const QList<VConfigInternal::Entry> entries = m_config->m_document->entries(sourcePath);
        for (const VConfigInternal::Entry &entry : entries) {
            // The target may belong to another configuration, hence its own m_config. The value is
            // already escaped; escaping it again would double its backslashes.
            target.m_config->m_document->setValue(targetPath, entry.key, entry.value);
        }
    }
}
