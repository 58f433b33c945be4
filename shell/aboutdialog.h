#pragma once

#include "velmoraprivate_export.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Velmora {

// "About Velmora" and "About <plugin>": what a program or a component tells about itself
// (name, version, description, licence, authors, web site) and, for the program, the
// components it runs with their versions.
class VELMORAPRIVATE_EXPORT AboutDialog : public QDialog
{
    Q_OBJECT

public:
    struct Person {
        QString name;
        QString emailAddress;
    };
    struct Component {
        QString name;
        QString version;
    };
    struct About {
        QString name;
        QString version;
        QString description;
        QString licence;
        QString homepage;
        QList<Person> authors;
        // Empty for a component: the list is left out.
        QList<Component> components;
    };

    AboutDialog(const About &about, QWidget *parent = nullptr);
    ~AboutDialog() override;
};

}
