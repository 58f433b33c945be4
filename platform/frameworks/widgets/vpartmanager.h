#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace VParts {

class Part;

// Keeps the parts of one window and which of them is active. It does not own the parts: a
// part that is destroyed leaves its manager by itself.
class PartManager : public QObject
{
    Q_OBJECT

public:
    explicit PartManager(QWidget *parent);
    ~PartManager() override;

    // Registers `part` (once); with `setActive` it becomes the active part as well.
    void addPart(Part *part, bool setActive = true);
    // Unregisters `part`; when it was active, no part is active afterwards.
    void removePart(Part *part);
    QList<Part *> parts() const;

    // Makes the registered part `part` (or none, for null) active, with `widget` as the widget
    // that activated it (the part's own widget when null). Parts that are not registered are
    // refused.
    void setActivePart(Part *part, QWidget *widget = nullptr);
    Part *activePart() const;
    QWidget *activeWidget() const;

Q_SIGNALS:
    // Emitted whenever the active part changes, with null when no part is active any more.
    void activePartChanged(VParts::Part *newPart);

private:
    QList<Part *> m_parts;
    Part *m_activePart = nullptr;
    QPointer<QWidget> m_activeWidget;
};

} // namespace VParts
