/*
 * Loads palettes from scheme files and switches the whole application between them. The manager
 * scans the data folders once, on construction, keeps the schemes that load, and applies the
 * remembered one. Both that start and activateScheme end in apply, which sets style and palette
 * together and announces a changed id. The palette found before any scheme was applied is kept, so
 * that the empty id can bring it back.
 */
#include "vcolorschememanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The application's style with the frames of check box and radio button indicators drawn in
// the window's text colour.
class SchemeStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        // The base style paints the whole indicator first, so that the frame drawn below lands on
        // top of its own.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
        painter->setPen(option->palette.color(QPalette::WindowText));
        painter->setBrush(Qt::NoBrush);
        // A one pixel pen is centred on its path, so the frame is inset by half a pixel: a
        // rectangle 16 wide becomes one from 0.5 to 15.5, and the line stays inside the indicator.
        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorCheckBox) {
            painter->drawRect(frame);
        } else {
            painter->drawEllipse(frame);
        }
        painter->restore();
    }
};


const QString schemeFolder = QStringLiteral("colorschemes");
const QString schemeSuffix = QStringLiteral("colorscheme");

VConfigGroup choiceGroup()
{
    return VSharedConfig::openConfig()->group(QStringLiteral("UiSettings"));
}

const QString choiceKey = QStringLiteral("ColorScheme");

// Returns `colour` moved half way towards `background`: how a disabled text looks on it.
QColor dimmed(const QColor &colour, const QColor &background)
{
    // White on black gives a middle grey, 0.5 in each channel. Alpha is not carried over; the
    // result is opaque.
    return QColor::fromRgbF((colour.redF() + background.redF()) / 2, (colour.greenF() + background.greenF()) / 2,
                            (colour.blueF() + background.blueF()) / 2);
}

// Reads the colours of `group` into `colours`. Returns an empty string, or what is wrong.
QString readColours(const VConfigGroup &group, QHash<QPalette::ColorRole, QColor> *colours)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QStringList keys = group.keyList();
    for (const QString &key : keys) {
        bool known = false;
        const int role = roles.keyToValue(key.toLatin1().constData(), &known);
        // NColorRoles is itself a name in the enumeration, so a key can be known and still be no
        // role a palette can hold; the range check refuses it.
        if (!known || role < 0 || role >= QPalette::NColorRoles) {
            return QStringLiteral("unknown colour role %1").arg(key);
        }
        const QColor colour = QColor::fromString(group.readEntry(key, QString()));
        if (!colour.isValid()) {
            return QStringLiteral("%1 is no colour").arg(key);
        }
        colours->insert(QPalette::ColorRole(role), colour);
    }
    return QString();
}

} // namespace

std::optional<VColorScheme> VColorScheme::load(const QString &path)
{
    VConfig file(QFileInfo(path).absoluteFilePath(), VConfig::SimpleConfig);
    const VConfigGroup colourGroup = file.group(QStringLiteral("Colors"));
    const auto fail = [&path](const QString &fault) {
        qWarning("VColorScheme: %s: %s", qPrintable(path), qPrintable(fault));
        return std::nullopt;
    };

    VColorScheme scheme;
    // Only the last suffix is cut off: "dark.blue.colorscheme" has the id "dark.blue".
    scheme.m_id = QFileInfo(path).completeBaseName();
    scheme.m_path = path;
    scheme.m_name = file.group(QStringLiteral("ColorScheme")).readEntry(QStringLiteral("Name"), QString());
    if (scheme.m_name.isEmpty()) {
        return fail(QStringLiteral("no Name in group ColorScheme"));
    }
    QHash<QPalette::ColorRole, QColor> colours;
    QString fault = readColours(colourGroup, &colours);
    if (!fault.isEmpty()) {
        return fail(fault);
    }
    if (!colours.contains(QPalette::Window)) {
        return fail(QStringLiteral("no Window colour"));
    }

    // The shades (light, dark, mid...) and the disabled colours a file leaves out follow from
    // the button and window colours, as in Qt's own palettes.
    QPalette palette(colours.value(QPalette::Button, colours.value(QPalette::Window)), colours.value(QPalette::Window));
    // Setting a role without a group sets it for the active, inactive and disabled groups alike.
    // The order of the steps therefore matters: the file's general colours come first, then the
    // dimmed disabled texts, and last the nested groups, so that a colour given under "Disabled"
    // wins over the dimmed one.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        palette.setColor(it.key(), it.value());
    }
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> texts[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::PlaceholderText, QPalette::Base},
    };
    for (const auto &[text, background] : texts) {
        palette.setColor(QPalette::Disabled, text, dimmed(palette.color(QPalette::Active, text), palette.color(QPalette::Active, background)));
    }
    const std::pair<QPalette::ColorGroup, QString> groups[] = {
        {QPalette::Disabled, QStringLiteral("Disabled")},
        {QPalette::Inactive, QStringLiteral("Inactive")},
    };
    for (const auto &[group, name] : groups) {
        QHash<QPalette::ColorRole, QColor> overrides;
        fault = readColours(colourGroup.group(name), &overrides);
        if (!fault.isEmpty()) {
            return fail(fault);
        }
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
            palette.setColor(group, it.key(), it.value());
        }
    }
    scheme.m_palette = palette;
    return scheme;
}

QString VColorScheme::id() const
{
    return m_id;
}

QString VColorScheme::name() const
{
    return m_name;
}

QString VColorScheme::path() const
{
    return m_path;
}

QPalette VColorScheme::palette() const
{
    return m_palette;
}

VColorSchemeManager *VColorSchemeManager::instance()
{
    // The manager is a child of the application object and is deleted with it. The QPointer then
    // turns null, so a later call creates a new manager instead of returning a dangling pointer.
    static QPointer<VColorSchemeManager> manager;
    if (!manager) {
        manager = new VColorSchemeManager(qApp);
    }
    return manager;
}

VColorSchemeManager::VColorSchemeManager(QObject *parent)
    : QObject(parent)
    , m_platformPalette(QApplication::palette())
{
    QStringList seen;
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, schemeFolder, QStandardPaths::LocateDirectory);
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({u"*." + schemeSuffix}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            if (seen.contains(file.completeBaseName())) {
                continue;
            }
            // The name is taken before the file is loaded, so a file that fails to load still
            // hides those of the same name in later folders.
            seen.append(file.completeBaseName());
            if (std::optional<VColorScheme> scheme = VColorScheme::load(file.filePath())) {
                m_schemes.append(*scheme);
            }
        }
    }
    std::sort(m_schemes.begin(), m_schemes.end(), [](const VColorScheme &left, const VColorScheme &right) {
        return left.name().localeAwareCompare(right.name()) < 0;
    });

    // A remembered scheme that is no longer installed leaves the platform's palette.
    const QString remembered = choiceGroup().readEntry(choiceKey, QString());
    // With nothing remembered the id is empty and matches no scheme, so style and palette stay
    // untouched.
    if (scheme(remembered)) {
        apply(remembered);
    }
}

VColorSchemeManager::~VColorSchemeManager() = default;

QList<VColorScheme> VColorSchemeManager::schemes() const
{
    return m_schemes;
}

std::optional<VColorScheme> VColorSchemeManager::scheme(const QString &id) const
{
    const auto found = std::find_if(m_schemes.cbegin(), m_schemes.cend(), [&id](const VColorScheme &candidate) {
        return candidate.id() == id;
    });
    return found == m_schemes.cend() ? std::nullopt : std::optional<VColorScheme>(*found);
}

QString VColorSchemeManager::activeSchemeId() const
{
    return m_activeSchemeId;
}

bool VColorSchemeManager::activateScheme(const QString &id)
{
    // An unknown id is refused before anything is applied or written; the empty id is let through,
    // as it stands for the platform's palette.
    if (!id.isEmpty() && !scheme(id)) {
        return false;
    }
    apply(id);
    VConfigGroup group = choiceGroup();
    if (id.isEmpty()) {
        group.deleteEntry(choiceKey);
    } else {
        group.writeEntry(choiceKey, id);
    }
    group.config()->sync();
    return true;
}

void VColorSchemeManager::apply(const QString &id)
{
    const std::optional<VColorScheme> chosen = scheme(id);
    // The style's frames of check boxes and radio buttons are shades of the window's colour,
    // which a scheme with a dark window makes all but invisible: with a scheme they are drawn
    // in the colour of the window's text, as visible as the text itself.
    auto *schemeStyle = qobject_cast<SchemeStyle *>(QApplication::style());
    if (chosen && !schemeStyle) {
        // The base style is given by name, which makes the proxy create an instance of its own:
        // setStyle deletes the style it replaces, so the current object could not serve as the
        // base. Going from one scheme to another keeps the SchemeStyle and changes only the
        // palette.
        QApplication::setStyle(new SchemeStyle(QApplication::style()->name()));
    } else if (!chosen && schemeStyle) {
        QApplication::setStyle(schemeStyle->baseStyle()->name());
    }
    QApplication::setPalette(chosen ? chosen->palette() : m_platformPalette);
    // The signal comes last, so receivers already find the new palette and activeSchemeId in
    // place. Applying the active scheme again sets the palette but emits nothing.
    if (m_activeSchemeId != id) {
        m_activeSchemeId = id;
        Q_EMIT activeSchemeChanged(id);
    }
}

#include "vcolorschememanager.moc"
