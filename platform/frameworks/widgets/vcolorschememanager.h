#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>

#include <optional>

// A colour scheme: a named palette for the whole application, read from a file.
//
// Scheme files are configuration files (see VConfig) named "<id>.colorscheme":
//
//     [ColorScheme]
//     Name=Midnight
//
//     [Colors]
//     Window=#1f2329
//     WindowText=#d8dee9
//     ...
//
//     [Colors][Disabled]
//     WindowText=#6b7280
//
// Group "Colors" gives colours by the names of QPalette's colour roles (Window, WindowText,
// Base, AlternateBase, ToolTipBase, ToolTipText, PlaceholderText, Text, Button, ButtonText,
// BrightText, Light, Midlight, Dark, Mid, Shadow, Highlight, HighlightedText, Link,
// LinkVisited) in any form QColor reads ("#rrggbb", "#aarrggbb", SVG colour names). Window is
// required; the shades a file leaves out are derived from Button (or Window), and the disabled
// texts from their text and background colours, dimmed. The nested groups "Disabled" and
// "Inactive" override colours of those colour groups only.
class VColorScheme
{
public:
    // Reads the scheme file `path`. Returns nothing, after a warning naming the file and the
    // fault, when it has no name, no Window colour, an unknown role or a colour QColor cannot read.
    static std::optional<VColorScheme> load(const QString &path);

    // The file's base name, which the choice of a scheme is remembered by.
    QString id() const;
    QString name() const;
    QString path() const;
    QPalette palette() const;

private:
    VColorScheme() = default;

    QString m_id;
    QString m_name;
    QString m_path;
    QPalette m_palette;
};

// The colour schemes installed as "colorschemes/*.colorscheme" in the generic data folders (the
// user's folder first: a scheme there replaces one of the same id elsewhere), and the one the
// application uses.
//
// Activating a scheme sets the application palette at once and remembers the choice in group
// "UiSettings", key "ColorScheme", of the application's default configuration; a manager being
// created applies the remembered scheme. The empty id stands for the palette the application
// had before any scheme, the platform's.
class VColorSchemeManager : public QObject
{
    Q_OBJECT

public:
    // Returns the application's manager, created (as a child of the application object) on the
    // first call.
    static VColorSchemeManager *instance();

    explicit VColorSchemeManager(QObject *parent = nullptr);
    ~VColorSchemeManager() override;

    // Returns the installed schemes, sorted by name.
    QList<VColorScheme> schemes() const;
    // Returns the installed scheme `id`, if there is one.
    std::optional<VColorScheme> scheme(const QString &id) const;

    // Returns the id of the scheme in use, empty for the platform's palette.
    QString activeSchemeId() const;
    // Makes the scheme `id` (empty: the platform's palette) the application's and remembers
    // it. Returns false, changing nothing, when no such scheme is installed.
    bool activateScheme(const QString &id);

Q_SIGNALS:
    void activeSchemeChanged(const QString &id);

private:
    void apply(const QString &id);

    QList<VColorScheme> m_schemes;
    QString m_activeSchemeId;
    QPalette m_platformPalette;
};
