#include "mailtext.h"

#include <QDateTime>

#include <iterator>

namespace Bench {

namespace {

// Sizes spread like those of real mails, from three quarters of the average to five
// quarters; the body grows until the whole message reaches its size.
constexpr qsizetype lineLength = 72;

const char *const words[] = {
    "meeting", "agenda",   "budget",  "review",   "quarter", "release", "schedule", "update",  "invoice", "project",
    "report",  "draft",    "deadline", "customer", "support", "weekly",  "summary",  "minutes", "team",    "plan",
    "design",  "feedback", "travel",  "office",   "contract", "offer",  "question", "answer",  "thanks",  "regards",
    "the",     "a",        "of",      "and",      "to",      "in",      "for",      "on",      "with",    "we",
};

// A small generator with a fixed sequence for each seed (splitmix64), so that the text of
// a mail depends on its number alone.
class Sequence
{
public:
    explicit Sequence(quint64 seed)
        : m_state(seed)
    {
    }
    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    const char *word()
    {
        return words[next() % std::size(words)];
    }

private:
    quint64 m_state;
};

}

QByteArray mailForBenchmark(qint64 number, qsizetype averageSize)
{
    Sequence sequence{quint64(number)};
    const qsizetype mailSize = averageSize * 3 / 4 + qsizetype(sequence.next() % quint64(averageSize / 2));
    const QDateTime sent = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC).addSecs(number * 60);
    QByteArray subject;
    for (int i = 0; i < 5; ++i) {
        subject += QByteArray(" ") + sequence.word();
    }

    QByteArray mail;
    mail.reserve(mailSize + lineLength);
    const QByteArray sender = QByteArray::number(number % 97);
    mail += "From: Sender " + sender + " <sender" + sender + "@example.org>\r\n";
    mail += "To: Reader <reader@example.org>\r\n";
    mail += "Subject: Message " + QByteArray::number(number) + ":" + subject + "\r\n";
    mail += "Date: " + sent.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mail += "Message-ID: <bench-" + QByteArray::number(number) + "@example.org>\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=utf-8\r\n";
    mail += "Content-Transfer-Encoding: 8bit\r\n";
    mail += "\r\n";
    QByteArray line;
    while (mail.size() + line.size() < mailSize) {
        line += sequence.word();
        if (line.size() >= lineLength) {
            mail += line + "\r\n";
            line.clear();
        } else {
            line += ' ';
        }
    }
    mail += line.trimmed() + "\r\n";
    return mail;
}

}
