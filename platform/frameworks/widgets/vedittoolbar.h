#pragma once

#include <QDialog>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class VXmlGuiClient;
class VXmlGuiFactory;

// A dialog where the user chooses which actions the toolbars of a window show, and in what
// order: for each toolbar that a component of the window describes, the actions of that
// component it shows and those it could show, with separators. The clients of one component
// (those of one display name, such as a plugin and its part) make one entry; a toolbar that
// several components fill is listed once for each, named after it.
//
// Only clients whose description comes from a file can be edited; Apply and OK write the
// changed descriptions as the user's own copies (VXmlGuiClient::saveLocalXML), which replace
// the shipped files from then on, also after a restart, and emit newToolBarConfig. What the
// toolbar description holds besides actions and separators (merge points, action lists,
// actions the client lacks) is kept in its place. "Defaults" removes the user's copies of all
// the listed clients at once, after asking.
//
// The factory's clients must outlive the dialog.
class VEditToolBar : public QDialog
{
    Q_OBJECT

public:
    explicit VEditToolBar(VXmlGuiFactory *factory, QWidget *parent = nullptr);
    ~VEditToolBar() override;

    // Shows the first listed toolbar named `name` (its object name), if there is one.
    void setDefaultToolBar(const QString &name);

Q_SIGNALS:
    // Emitted after the toolbars were saved or reset; the clients' descriptions are the new
    // ones by then.
    void newToolBarConfig();

private:
    // A client whose toolbars are listed, with its description as edited so far.
    struct EditedClient {
        VXmlGuiClient *client;
        QDomDocument document;
        bool changed = false;
    };
    // A toolbar of the combo box: its name and the clients of one component that describe it.
    struct ListedToolBar {
        QString name;
        QList<int> clients;
    };

    void loadClients(VXmlGuiFactory *factory);
    void fillToolBarCombo();
    const ListedToolBar *currentToolBar() const;
    QDomElement toolBarElement(int client) const;
    void fillLists(int selectClient = -1, int selectElement = -1);
    void insertSelected();
    void removeSelected();
    void moveSelected(int direction);
    void markChanged(int client);
    void updateButtons();
    bool apply();
    void restoreDefaults();

    QList<EditedClient> m_clients;
    QList<ListedToolBar> m_toolBars;
    QComboBox *m_toolBarCombo;
    QListWidget *m_availableList;
    QListWidget *m_currentList;
    QToolButton *m_insertButton;
    QToolButton *m_removeButton;
    QToolButton *m_upButton;
    QToolButton *m_downButton;
    QDialogButtonBox *m_buttons;
};
