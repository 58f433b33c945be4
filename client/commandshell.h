#pragma once

#include "abstractcommand.h"

// The "shell" command: reads command lines from standard input and runs each one in this
// process until "quit", "exit" or the end of input. Errors are printed and never change the
// exit status.
class CommandShell : public AbstractCommand
{
    Q_OBJECT
public:
    explicit CommandShell(QObject *parent = nullptr);
    ~CommandShell() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;
    void onCommandError(const QString &error);

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Reads and runs one line. Returns false when the shell is to end.
    bool processLine();
};
