// audit-verify --witness: the chain's heads seen before, kept off the
// database, against the chain as it is now.
#include "db/AuditTrail.h"
#include "db/PrivateFile.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>

#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace welfare {

namespace {

// One head line of the witness file: the link number and hash it names, plus when and where it was
// seen, for the problem texts.
struct SeenHead {
    qint64 chainNo = 0;
    QString hash;
    QString seenAt;   // as the line gives it; empty when it gives none
    QString where;    // file and line
};

// Splits the format at each '%' into four pieces, escapes them and puts a group after each of the
// first three, so the result reads "welfare audit head: database (.+), link ([0-9]+), hash
// ([0-9a-f]{64})\s*$"; it is not anchored at the start, so a server log prefix may precede it.
QString headPattern()
{
    // The database's name may hold anything; the link and hash end the line.
    const QStringList words = QString::fromLatin1(kAuditHeadLogFormat).split(QLatin1Char('%'));
    const QString groups[] = {QStringLiteral("(.+)"), QStringLiteral("([0-9]+)"), QStringLiteral("([0-9a-f]{64})")};
    QString out;
    for (qsizetype i = 0; i < words.size(); ++i)
        out += QRegularExpression::escape(words[i]) + (i < 3 ? groups[i] : QString());
    // Trailing blanks are allowed, but nothing else may follow the hash.
    return out + QStringLiteral("\\s*$");
}

// The heads of `database` in the file: audit-verify's own lines and the
// server log's alike, each with the time its line begins with.
QList<SeenHead> readHeads(const QString &file, const QString &database)
{
    QList<SeenHead> out;
    QFile f(file);
    // A file that does not exist yet yields no heads, so the first witnessed run only appends.
    if (!f.exists())
        return out;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the witness file " + file.toStdString());
    static const QRegularExpression head(headPattern());
    // The time a line begins with, as audit-verify or the server's
    // log_line_prefix (%m, %t) writes it, with its zone.
    static const QRegularExpression stamp(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?( ?[A-Z]{2,5}| ?[+-]\\d{2}(:?\\d{2})?)?)"));
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QRegularExpressionMatch m = head.match(line);
        // Lines for other databases share the file and are skipped by exact name.
        if (!m.hasMatch() || m.captured(1) != database)
            continue;
        SeenHead h;
        h.chainNo = m.captured(2).toLongLong();
        h.hash = m.captured(3);
        // A line without a recognised leading time gets an empty seenAt, which seen() reports as
        // an unknown time.
        h.seenAt = stamp.match(line).captured(1);
        // Only the file's name is kept, with lines counted from 1.
        h.where = QStringLiteral("%1 line %2").arg(QFileInfo(file).fileName()).arg(lineNo);
        out << h;
    }
    return out;
}

QString seen(const SeenHead &h)
{
    return QStringLiteral("witnessed at %1 (%2)")
        .arg(h.seenAt.isEmpty() ? QStringLiteral("an unknown time") : h.seenAt, h.where);
}

} // namespace

QString AuditDatabaseName(Database &db)
{
    // The absolute path lets a relative and an absolute setting for the same file match the same
    // head lines.
    return db.isPostgres() ? db.scalar(QStringLiteral("SELECT current_database()")).toString()
                           : QFileInfo(db.settings().sqlitePath).absoluteFilePath();
}

void WitnessAuditHead(Database &db, AuditVerifyResult &verified, const QString &file)
{
    const QString database = AuditDatabaseName(db);
    const QList<SeenHead> heads = readHeads(file, database);
    const qint64 tail = verified.headChainNo;

    // The links the heads name, as the chain holds them now; below the
    // last archived link only where an archive ends.
    QHash<qint64, QString> links, archiveEnds;
    // Starting lowest at tail + 1 means no query is run when there are no heads or every head lies
    // past the tail.
    qint64 archivedUpTo = 0, lowest = tail + 1;
    for (const SeenHead &h : heads)
        lowest = std::min(lowest, h.chainNo);
    {
        // The archive ends and the links are read in one snapshot, so an archiving run between the
        // two reads cannot make them disagree.
        Transaction snapshot(db, Transaction::Mode::ReadSnapshot);
        QSqlQuery a = db.exec(QStringLiteral("SELECT Up_To_Chain_No, Last_Hash FROM T_Audit_Archive"));
        while (a.next()) {
            archiveEnds.insert(a.value(0).toLongLong(), a.value(1).toString());
            archivedUpTo = std::max(archivedUpTo, a.value(0).toLongLong());
        }
        if (lowest <= tail) {
            QSqlQuery q = db.exec(QStringLiteral("SELECT Chain_No, Link_Hash FROM T_Audit_Txn "
                                                 "WHERE Chain_No BETWEEN ? AND ?"),
                                  {lowest, tail});
            QSet<qint64> wanted;
            for (const SeenHead &h : heads)
                wanted.insert(h.chainNo);
            // Only links some head names are kept, however wide the range.
            while (q.next())
                if (wanted.contains(q.value(0).toLongLong()))
                    links.insert(q.value(0).toLongLong(), q.value(1).toString());
        }
    }

    // beyond keeps the first head in file order past the tail; differs keeps the lowest-numbered
    // head whose hash no longer matches.
    std::optional<SeenHead> beyond, differs;
    for (const SeenHead &h : heads) {
        if (h.chainNo > tail) {
            if (!beyond)
                beyond = h;
            continue;
        }
        // When now stays unset (a link inside the archived range that no archive ends at), the
        // head is not checked.
        std::optional<QString> now;
        if (h.chainNo == 0)
            now = AuditGenesisHash();
        else if (h.chainNo == tail)
            now = verified.headHash;
        else if (h.chainNo > archivedUpTo)
            now = links.value(h.chainNo);
        else if (archiveEnds.contains(h.chainNo))
            now = archiveEnds.value(h.chainNo);
        if (now && *now != h.hash && (!differs || h.chainNo < differs->chainNo))
            differs = h;
    }
    if (differs)
        verified.problem(QStringLiteral("link %1 is not the link %2: the chain was cut back before it and written "
                                        "again (the witness holds hash %3)")
                             .arg(differs->chainNo)
                             .arg(seen(*differs), differs->hash));
    if (beyond)
        verified.problem(QStringLiteral("link %1 is missing: the chain ends at link %2, but its head was link %3 when "
                                        "%4: links at the end were removed and the chain's recorded end moved back")
                             .arg(tail + 1)
                             .arg(tail)
                             .arg(beyond->chainNo)
                             .arg(seen(*beyond)));
    // Nothing is appended when any problem was found, including one from the verification itself,
    // or when the chain has no links.
    if (!verified.ok() || tail == 0)
        return;
    QString line = QString::fromLatin1(kAuditHeadLogFormat);
    // Each '%' is replaced in turn: first the database, then the tail's number, then its hash.
    for (const QString &part : {database, QString::number(tail), verified.headHash})
        line.replace(line.indexOf(QLatin1Char('%')), 1, part);
    // The time is written in a form the stamp pattern in readHeads reads back, with "UTC" as its
    // zone.
    const QByteArray bytes = (QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC' "))
                              + line + QLatin1Char('\n'))
                                 .toUtf8();
    const int fd = OpenPrivateFile(file, O_APPEND);
    // A short write counts as a failure, just like an error.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        throw std::runtime_error("cannot write the witness file " + file.toStdString());
}

} // namespace welfare
