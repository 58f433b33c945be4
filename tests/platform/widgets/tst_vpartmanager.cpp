// Parts registered with a manager: which one is active, the signal announcing it, and parts
// or widgets that go away.

#include <vpart.h>
#include <vpartmanager.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

// The tests vary who goes away first: a part taken out by hand, a part destroyed while registered,
// a part destroyed with its widget, and a widget destroyed before its part. The spies are created
// just before the step under test, so that they leave out signals of the setup.
class TestVPartManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void activation_data();
    void activation();
    void removingTheActivePart();
    void destroyedPartLeaves();
    void partOwnsItsWidget();
};

void TestVPartManager::activation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("activeAfter");
    QTest::addColumn<QStringList>("signals");

    // Steps: "add X" registers and activates, "register X" only registers, "activate X" and
    // "activate -" (none) call setActivePart.
    QTest::newRow("add activates") << QStringList{u"add a"_s} << u"a"_s << QStringList{u"a"_s};
    QTest::newRow("register does not") << QStringList{u"register a"_s} << u"-"_s << QStringList();
    QTest::newRow("register, then activate") << QStringList{u"register a"_s, u"register b"_s, u"activate b"_s} << u"b"_s
                                             << QStringList{u"b"_s};
    // Three steps give one signal: the first "add a" activates the part, and the other two ask for
    // what is already so.
    QTest::newRow("activating the active part again is quiet")
        << QStringList{u"add a"_s, u"activate a"_s, u"add a"_s} << u"a"_s << QStringList{u"a"_s};
    QTest::newRow("switching") << QStringList{u"register a"_s, u"register b"_s, u"activate a"_s, u"activate b"_s, u"activate a"_s}
                               << u"a"_s << QStringList{u"a"_s, u"b"_s, u"a"_s};
    QTest::newRow("none") << QStringList{u"add a"_s, u"activate -"_s} << u"-"_s << QStringList{u"a"_s, u"-"_s};
    // Part b exists but was not registered, so activating it must change nothing: no part is
    // active and no signal comes.
    QTest::newRow("unregistered part refused") << QStringList{u"register a"_s, u"activate b"_s} << u"-"_s << QStringList();
}

void TestVPartManager::activation()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, activeAfter);
    // Qt defines "signals" as a macro unless QT_NO_KEYWORDS is set, so this variable name depends
    // on that setting.
    QFETCH(QStringList, signals);

    QWidget window;
    // The manager is a child of the window and both are on the stack. The window has to be
    // declared first, so that the manager is destroyed before it; otherwise the window would
    // delete an object it must not.
    VParts::PartManager manager(&window);
    QCOMPARE(manager.parent(), &window);
    VParts::Part a;
    a.setObjectName(u"a"_s);
    VParts::Part b;
    b.setObjectName(u"b"_s);
    // Names other than "a" and "b" give nullptr. Thus "activate -" calls setActivePart(nullptr),
    // and an expected "-" compares with no active part.
    auto part = [&](const QString &name) -> VParts::Part * {
        return name == u"a" ? &a : name == u"b" ? &b : nullptr;
    };
    QSignalSpy spy(&manager, &VParts::PartManager::activePartChanged);

    for (const QString &step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        VParts::Part *target = part(step.section(u' ', 1));
        if (verb == u"add") {
            manager.addPart(target);
        } else if (verb == u"register") {
            manager.addPart(target, false);
        } else {
            manager.setActivePart(target);
        }
    }

    QCOMPARE(manager.activePart(), part(activeAfter));
    QStringList emitted;
    for (const QList<QVariant> &arguments : spy) {
        const auto *emittedPart = arguments.at(0).value<VParts::Part *>();
        emitted.append(emittedPart ? emittedPart->objectName() : u"-"_s);
    }
    QCOMPARE(emitted, signals);
    for (VParts::Part *registered : manager.parts()) {
        // Registering a part, active or not, also sets its link back to the manager.
        QCOMPARE(registered->manager(), &manager);
    }
}

void TestVPartManager::removingTheActivePart()
{
    QWidget window;
    VParts::PartManager manager(&window);
    VParts::Part a;
    VParts::Part b;
    auto *widget = new QWidget(&window);
    a.setWidget(widget);
    // Part b is registered without being activated, so removing it first must be silent. Part a is
    // the active one, and removing it announces nullptr.
    manager.addPart(&b, false);
    manager.addPart(&a);
    QCOMPARE(manager.activeWidget(), widget);
    QSignalSpy spy(&manager, &VParts::PartManager::activePartChanged);

    manager.removePart(&b);
    QCOMPARE(spy.size(), 0);

    manager.removePart(&a);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<VParts::Part *>(), nullptr);
    QCOMPARE(manager.activePart(), nullptr);
    QCOMPARE(manager.activeWidget(), nullptr);
    QVERIFY(manager.parts().isEmpty());
    // Removal cuts the link in both directions: the manager's list is empty and the part knows no
    // manager.
    QCOMPARE(a.manager(), nullptr);
}

void TestVPartManager::destroyedPartLeaves()
{
    QWidget window;
    VParts::PartManager manager(&window);
    auto part = std::make_unique<VParts::Part>();
    manager.addPart(part.get());
    QSignalSpy spy(&manager, &VParts::PartManager::activePartChanged);

    // Nobody calls removePart() here. The manager has to notice the destruction itself, drop its
    // pointer and announce the change once.
    part.reset();

    QVERIFY(manager.parts().isEmpty());
    QCOMPARE(manager.activePart(), nullptr);
    QCOMPARE(spy.size(), 1);
}

void TestVPartManager::partOwnsItsWidget()
{
    QWidget stack;
    auto part = std::make_unique<VParts::Part>();
    // The widget's parent is the stack, which outlives the part. If the pointer turns null after
    // the reset, it was the part that deleted the widget.
    QPointer<QWidget> widget = new QWidget(&stack);
    part->setWidget(widget);
    QCOMPARE(part->widget(), widget.data());
    QVERIFY(part->actionCollection());

    part.reset();
    QVERIFY(widget.isNull());

    // A widget deleted first leaves the part without one.
    VParts::Part other;
    auto *shortLived = new QWidget(&stack);
    other.setWidget(shortLived);
    // This is the opposite order. The part must forget the widget, also because its own destructor
    // runs at the end of the test and would otherwise meet a deleted object.
    delete shortLived;
    QCOMPARE(other.widget(), nullptr);
}

QTEST_MAIN(TestVPartManager)
#include "tst_vpartmanager.moc"
