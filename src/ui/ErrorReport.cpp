/*
 * Turns an exception that reached the frame into the Thai message the clerk sees, and writes a log
 * entry with its code, text, statement and cause. For a DbError the shown text is, in this order,
 * an invariant refusal, the server's own Thai sentence, or a fixed text chosen by the code. Any
 * other exception gets the out-of-memory text, its own Thai text, or a general program fault.
 */
#include "ui/ErrorReport.h"
#include "db/DbError.h"
#include "db/Invariants.h"

#include <QDir>
#include <algorithm>
#include <new>

namespace welfare {

namespace {

const char16_t kNotSaved[] = u"รายการนี้ยังไม่ได้บันทึก";
const char16_t kDatabaseFault[] =
    u"เกิดข้อผิดพลาดในการทำงานกับฐานข้อมูล %1\rกรุณาทำรายการอีกครั้ง หากยังไม่สำเร็จ กรุณาแจ้งผู้ดูแลระบบ";
const char16_t kBusy[] = u"มีผู้ใช้งานอื่นกำลังแก้ไขข้อมูลเดียวกันอยู่ %1\rกรุณาทำรายการอีกครั้ง";
const char16_t kNoRights[] = u"ท่านไม่มีสิทธิ์ทำรายการนี้ %1\rหากจำเป็นต้องทำ กรุณาแจ้งผู้ดูแลระบบ";
const char16_t kExists[] = u"ข้อมูลนี้มีอยู่ในระบบแล้ว %1\rกรุณาตรวจสอบข้อมูลแล้วทำรายการอีกครั้ง";
const char16_t kRefused[] =
    u"ข้อมูลไม่ถูกต้องหรือไม่ครบถ้วน ฐานข้อมูลจึงไม่รับรายการนี้ %1\rกรุณาตรวจสอบข้อมูลแล้วทำรายการอีกครั้ง";
const char16_t kNoRoom[] = u"พื้นที่หรือหน่วยความจำของเครื่องที่เก็บฐานข้อมูลไม่พอ %1\rกรุณาแจ้งผู้ดูแลระบบ";
const char16_t kTooLong[] = u"ฐานข้อมูลใช้เวลาทำรายการนานเกินกำหนด %1\rกรุณาทำรายการอีกครั้งในภายหลัง";
const char16_t kFileUnwritable[] =
    u"ไม่สามารถเขียนแฟ้มฐานข้อมูลได้ %1\rกรุณาตรวจสอบพื้นที่และสิทธิ์ของแฟ้ม หรือแจ้งผู้ดูแลระบบ";
const char16_t kFileDamaged[] = u"แฟ้มฐานข้อมูลเสียหาย %1\rกรุณาแจ้งผู้ดูแลระบบให้นำฐานข้อมูลสำรองกลับมาใช้";
const char16_t kOutOfMemory[] = u"หน่วยความจำของเครื่องไม่พอสำหรับรายการนี้\rกรุณาปิดหน้าต่างที่ไม่ใช้แล้วทำรายการอีกครั้ง";
const char16_t kProgramFault[] =
    u"เกิดข้อผิดพลาดในการอ่านหรือเขียนแฟ้ม หรือในการทำงานของโปรแกรม รายการนี้อาจยังไม่เสร็จ\r"
    u"กรุณาทำรายการอีกครั้ง หากยังไม่สำเร็จ กรุณาแจ้งผู้ดูแลระบบ";

// Any character in the Unicode Thai block, U+0E00 to U+0E7F, counts, and one is enough for the
// text to be shown as it is.
bool hasThai(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
}

// Each pattern's %1 receives the kNotSaved text. Texts without %1, such as kOutOfMemory, go
// through fromUtf16 alone.
QString filled(const char16_t *pattern) { return QString::fromUtf16(pattern).arg(QString::fromUtf16(kNotSaved)); }

// The database's error in the user's terms, by PostgreSQL's SQLSTATE or
// SQLite's result code.
QString databaseMessage(const QString &code)
{
    // SQLite's result codes are numbers of at most four digits; PostgreSQL's
    // SQLSTATEs are five characters.
    bool numeric = false;
    // The mask keeps the low byte, so an extended code folds onto its primary one: 2067 & 0xff and
    // 1555 & 0xff both give 19. A code that is not a number sets numeric false and skips the
    // SQLite branch.
    const int sqlite = code.toInt(&numeric) & 0xff;   // the primary code of an extended one
    // A SQLSTATE made only of digits, such as 23505, parses as a number but has five characters,
    // so it still reaches the PostgreSQL checks.
    if (numeric && code.size() <= 4) {
        switch (sqlite) {
        case 5: case 6: return filled(kBusy);
        case 13: return filled(kNoRoom);
        case 8: case 10: case 14: return filled(kFileUnwritable);
        case 11: case 26: return filled(kFileDamaged);
        // Among constraint failures, only the extended codes 2067 and 1555 read as a duplicate.
        // Every other one is reported as refused data.
        case 19: return code.toInt() == 2067 || code.toInt() == 1555 ? filled(kExists) : filled(kRefused);
        default: return filled(kDatabaseFault);
        }
    }
    // Serialization failure, deadlock and lock not available all mean that another session holds
    // the same rows.
    if (code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("55P03"))
        return filled(kBusy);
    if (code == QLatin1String("42501"))
        return filled(kNoRights);
    // Exact codes are tested before their classes, so 23505 gets the duplicate text before the 23
    // prefix could make it a refusal. An empty or unknown code ends at the general fault.
    if (code == QLatin1String("23505"))
        return filled(kExists);
    if (code.startsWith(QLatin1String("23")) || code.startsWith(QLatin1String("22")))
        return filled(kRefused);
    if (code.startsWith(QLatin1String("53")))
        return filled(kNoRoom);
    if (code == QLatin1String("57014"))
        return filled(kTooLong);
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return QString::fromUtf16(kServerUnreachableMessage);
    return filled(kDatabaseFault);
}

} // namespace

QString ReportError(const std::exception &e)
{
    QString shown, code, statement, detail, cause;
    if (const auto *db = dynamic_cast<const DbError *>(&e)) {
        code = db->code();
        cause = db->cause();
        statement = db->statement();
        detail = db->text();
        // The driver's text ends with the statement. The chop removes it and the one character
        // before it, so the statement is logged only under its own heading.
        if (!statement.isEmpty() && detail.endsWith(statement))
            detail.chop(statement.size() + 1);
        // The program's own refusals and the server's sentences raised by
        // the owner's functions are Thai already: they stand as they are.
        const qsizetype server = detail.indexOf(QLatin1String("ERROR:  "));
        // With a server line such as "ERROR:  text", own is what follows the eight-character
        // marker, up to the first newline and trimmed. Without the marker, own is the whole
        // detail.
        const QString own = server < 0 ? detail : detail.mid(server + 8).section(QLatin1Char('\n'), 0, 0).trimmed();
        // A transaction the database refused at commit names what it broke
        // in our words (the class of SQLSTATEs "WF" on PostgreSQL, the
        // trigger's text on SQLite).
        const QString refusal = InvariantRefusalIn(detail);
        shown = !refusal.isEmpty() ? refusal : hasThai(own) ? own : databaseMessage(code);
    } else {
        detail = QString::fromUtf8(e.what());
        if (dynamic_cast<const std::bad_alloc *>(&e))
            shown = QString::fromUtf16(kOutOfMemory);
        else
            shown = hasThai(detail) ? detail : QString::fromUtf16(kProgramFault);
    }
    // Each entry starts with "code <code>" or "(no code)", followed by the error, statement and
    // cause on their own indented lines.
    QString entry = (code.isEmpty() ? QStringLiteral("(no code)") : QStringLiteral("code ") + code)
                    + QStringLiteral("\n  error: ") + LogLines(detail);
    if (!statement.isEmpty())
        entry += QStringLiteral("\n  statement: ") + statement;
    if (!cause.isEmpty())
        entry += QStringLiteral("\n  cause: ") + LogLines(cause);
    WriteLogEntry(entry);
    // The shown text and the note on where the log is are joined by \r, the same break the message
    // texts use.
    return shown + QLatin1Char('\r') + QString::fromUtf16(kSeeLogMessage).arg(QDir::toNativeSeparators(ErrorLogPath()));
}

} // namespace welfare
