/*
 * Checks which class the attribute factory returns for a type name and that the value survives the
 * trip through it. Types without a registered class come back as RawAttribute with their bytes
 * unchanged, while registered ones are rebuilt by their own deserialize(). ColorAttribute stands
 * for a class that a program adds at run time.
 */
#include <attribute.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// A type the library does not know until a program registers it.
class ColorAttribute : public Attribute
{
public:
    QByteArray type() const override
    {
        return "COLOR";
    }
    Attribute *clone() const override
    {
        auto *copy = new ColorAttribute;
        copy->color = color;
        return copy;
    }
    QByteArray serialized() const override
    {
        return color;
    }
    void deserialize(const QByteArray &data) override
    {
        // Lower-casing makes the call visible: "Red" becomes "red" here, whereas a raw attribute
        // would keep it as given.
        color = data.toLower();
    }

    QByteArray color;
};

}

class AttributeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownTypesStayRaw_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("text") << QByteArray("ENTITYDISPLAY") << QByteArray("(\"Name\" \"icon\")");
        // The explicit length keeps the leading zero byte, at which the constructor would
        // otherwise end the value.
        QTest::newRow("binary") << QByteArray("BLOB") << QByteArray("\0\x01\xff", 3);
        QTest::newRow("empty value") << QByteArray("FLAG") << QByteArray();
    }

    void unknownTypesStayRaw()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, value);
        const std::unique_ptr<Attribute> attribute = AttributeFactory::createAttribute(type, value);
        QVERIFY(dynamic_cast<RawAttribute *>(attribute.get()));
        QCOMPARE(attribute->type(), type);
        QCOMPARE(attribute->serialized(), value);
        // clone() returns a plain pointer that the caller must delete.
        const std::unique_ptr<Attribute> copy(attribute->clone());
        QCOMPARE(copy->serialized(), value);
    }

    void hiddenIsKnownWithoutRegistration()
    {
        const std::unique_ptr<Attribute> attribute = AttributeFactory::createAttribute("HIDDEN", QByteArray());
        QVERIFY(dynamic_cast<EntityHiddenAttribute *>(attribute.get()));
        QCOMPARE(attribute->type(), QByteArray("HIDDEN"));
        QVERIFY(attribute->serialized().isEmpty());
    }

    void registeredTypesComeBackAsTheirClass()
    {
        // This has to run before registerAttribute(), while COLOR still has no class and falls
        // back to RawAttribute.
        QVERIFY(dynamic_cast<RawAttribute *>(AttributeFactory::createAttribute("COLOR", "Red").get()));
        AttributeFactory::registerAttribute<ColorAttribute>();
        const std::unique_ptr<Attribute> attribute = AttributeFactory::createAttribute("COLOR", "Red");
        auto *color = dynamic_cast<ColorAttribute *>(attribute.get());
        QVERIFY(color);
        // Its own deserialize() ran.
        QCOMPARE(color->color, QByteArray("red"));
    }
};

QTEST_GUILESS_MAIN(AttributeTest)
#include "tst_attribute.moc"
