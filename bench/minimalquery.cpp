// The reference for starting corvaneclient: the least a Qt program does to answer from the
// store. It finds the store where the client does, opens it with Qt SQL, runs one query and
// prints the rows.
//
//   minimalquery STATEMENT

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: minimalquery STATEMENT" << Qt::endl;
        return 1;
    }
    const QString connectionName = QStringLiteral("store");
    bool succeeded = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvane/corvane.sqlite"));
        QSqlQuery query(database);
        succeeded = database.open() && query.exec(arguments.at(1));
        if (succeeded) {
            QTextStream out(stdout);
            while (query.next()) {
                out << QLatin1String(" ");
                for (int column = 0; column < query.record().count(); ++column) {
                    out << QLatin1String(" ") << query.value(column).toString();
                }
                out << QLatin1Char('\n');
            }
        } else {
            err << "minimalquery: " << (database.isOpen() ? query.lastError().text() : database.lastError().text()) << Qt::endl;
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return succeeded ? 0 : 2;
}
