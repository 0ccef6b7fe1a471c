/*
 * Table-driven checks of the shared helpers: how amounts are worded in Thai baht, read, formatted
 * and compared; citizen id checking; cutting text to a character limit; dropping control codes;
 * small text and date helpers; budget years; and password hashing. Each slot ending in _data
 * builds named rows, and QtTest feeds those rows one at a time to the slot of the same name, which
 * reads the columns with QFETCH and compares. No database or widget is used, which is why
 * QTEST_APPLESS_MAIN runs the class without an application object.
 */
#include "common/CitizenId.h"
#include "common/Money.h"
#include "common/PasswordHash.h"
#include "common/ThaiDate.h"
#include "common/Utility.h"

#include <QtTest>

using namespace welfare;

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    void bahtText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Zero produces only the closing unit words, with no number words before them. The 11 and
        // 21 rows check the special word for a final one after a ten.
        QTest::newRow("0") << 0.0 << "บาทถ้วน";
        QTest::newRow("1") << 1.0 << "หนึ่งบาทถ้วน";
        QTest::newRow("11") << 11.0 << "สิบเอ็ดบาทถ้วน";
        QTest::newRow("21") << 21.0 << "ยี่สิบเอ็ดบาทถ้วน";
        QTest::newRow("101") << 101.0 << "หนึ่งร้อยหนึ่งบาทถ้วน";
        QTest::newRow("111") << 111.0 << "หนึ่งร้อยสิบเอ็ดบาทถ้วน";
        QTest::newRow("1,250.50") << 1250.50 << "หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์";
        QTest::newRow("0.25") << 0.25 << "บาทยี่สิบห้าสตางค์";
        QTest::newRow("10.01") << 10.01 << "สิบบาทหนึ่งสตางค์";
        QTest::newRow("10.11") << 10.11 << "สิบบาทสิบเอ็ดสตางค์";
        QTest::newRow("120,000") << 120000.0 << "หนึ่งแสนสองหมื่นบาทถ้วน";
        QTest::newRow("2,500,000.75") << 2500000.75 << "สองล้านห้าแสนบาทเจ็ดสิบห้าสตางค์";
        QTest::newRow("15,000,000") << 15000000.0 << "สิบห้าล้านบาทถ้วน";
        QTest::newRow("21,000,001") << 21000001.0 << "ยี่สิบเอ็ดล้านหนึ่งบาทถ้วน";
        // Rounded to whole satang before wording.
        QTest::newRow("0.001 rounds away") << 0.001 << "บาทถ้วน";
        // 0.999 becomes 100 satang, which carries into one whole baht.
        QTest::newRow("0.999 is one baht") << 0.999 << "หนึ่งบาทถ้วน";
        // 1234.999 rounds to 1235.00, so the text has no satang part.
        QTest::newRow("1,234.999") << 1234.999 << "หนึ่งพันสองร้อยสามสิบห้าบาทถ้วน";
        // 0.125 and 0.375 are exact in binary, so these are true half-satang ties, and they go to
        // the even satang: 12 and 38. ReadAmount instead rounds 0.005 up.
        QTest::newRow("half satang to even, down") << 0.125 << "บาทสิบสองสตางค์";
        QTest::newRow("half satang to even, up") << 0.375 << "บาทสามสิบแปดสตางค์";
        // 0.29 * 100 is 28.999999999999996 in doubles, so plain truncation would word 28 satang
        // instead of 29.
        QTest::newRow("0.29 float noise") << 0.29 << "บาทยี่สิบเก้าสตางค์";
        QTest::newRow("30.21") << 30.21 << "สามสิบบาทยี่สิบเอ็ดสตางค์";
        QTest::newRow("1,000,000") << 1000000.0 << "หนึ่งล้านบาทถ้วน";
        QTest::newRow("123,456,789.10") << 123456789.10
                                        << "หนึ่งร้อยยี่สิบสามล้านสี่แสนห้าหมื่นหกพันเจ็ดร้อยแปดสิบเก้าบาทสิบสตางค์";
        // Past what the wording can hold: no text rather than a crash.
        QTest::newRow("1e13 refused") << 1e13 << "";
        // Rows past the largest amount ReadAmount accepts, both large positive values and a large
        // negative one, yield an empty text.
        QTest::newRow("9.3e16 refused") << 9.3e16 << "";
        QTest::newRow("1e308 refused") << 1e308 << "";
        QTest::newRow("-1e20 refused") << -1e20 << "";
    }
    void readAmount_data()
    {
        QTest::addColumn<QString>("text");
        // An empty stored column means the text must be refused with a message.
        QTest::addColumn<QString>("stored");   // FormatAmount of the value; empty: refused
        QTest::newRow("empty is zero") << "" << "0.00";
        QTest::newRow("commas") << "1,234.5" << "1,234.50";
        QTest::newRow("blanks around") << "  12 " << "12.00";
        QTest::newRow("half a satang rounds up at input") << "0.005" << "0.01";
        QTest::newRow("below half a satang") << "0.004" << "0.00";
        QTest::newRow("many decimals") << "10.129" << "10.13";
        QTest::newRow("shown negative") << "-1,500.00" << "-1,500.00";
        // Thirteen integer digits with two decimals is the largest text accepted; 10000000000000
        // is one past it.
        QTest::newRow("largest") << "9,999,999,999,999.99" << "9,999,999,999,999.99";
        QTest::newRow("ten trillion") << "10000000000000" << "";
        QTest::newRow("9e16 exponent") << "9e16" << "";
        QTest::newRow("1e17") << "1e17" << "";
        QTest::newRow("1e308") << "1e308" << "";
        QTest::newRow("twenty digits") << "99999999999999999999" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("nan") << "nan" << "";
        QTest::newRow("inf") << "inf" << "";
        QTest::newRow("hex") << "0x10" << "";
        // A leading minus is read, but a leading plus is refused.
        QTest::newRow("plus sign") << "+5" << "";
        QTest::newRow("only a point") << "." << "";
        QTest::newRow("only commas") << ",," << "";
    }
    // A reading has either a value or a message, never both. ParseAmount must return the same
    // optional as ReadAmount.
    void readAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const AmountReading r = ReadAmount(text);
        QCOMPARE(r.value.has_value(), !stored.isEmpty());
        QCOMPARE(r.message.isEmpty(), !stored.isEmpty());
        if (r.value)
            QCOMPARE(FormatAmount(*r.value), stored);
        QCOMPARE(ParseAmount(text), r.value);
    }

    // Typed as on the card or as digits alone; the last digit checks the others.
    void citizenId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("problem"); // empty: may be stored
        const QString length = "รหัสประจำตัวประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบ";
        const QString check = "รหัสประจำตัวประชาชนไม่ถูกต้อง หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ กรุณาตรวจสอบ";
        QTest::newRow("digits") << "3110000087100" << "3110000087100" << "";
        QTest::newRow("dashes as on the card") << "3-1100-00087-10-0" << "3110000087100" << "";
        QTest::newRow("blanks") << " 3 1100 00087 10 0 " << "3110000087100" << "";
        // Weights 13 down to 2 on the first twelve digits sum to 144, and 144 mod 11 is 1; (11 -
        // 1) mod 10 gives 0, which is the last digit.
        QTest::newRow("check digit 0 from remainder 1") << "1101700203450" << "1101700203450" << "";
        QTest::newRow("one digit off") << "3-1100-00087-10-9" << "3110000087109" << check;
        QTest::newRow("two digits swapped") << "3110000078100" << "3110000078100" << check;
        // Thirteen typed characters hold only ten digits, so the length message is given, not the
        // check message.
        QTest::newRow("cut at thirteen characters") << "1-1037-00456-" << "1103700456" << length;
        QTest::newRow("fourteen digits") << "31100000871000" << "31100000871000" << length;
        // Thai digits are not counted as digits, so the text comes back unchanged and fails the
        // length rule.
        QTest::newRow("Thai digits") << "๓๑๑๐๐๐๐๐๘๗๑๐๐" << "๓๑๑๐๐๐๐๐๘๗๑๐๐" << length;
    }
    void citizenId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digits);
        QFETCH(QString, problem);
        QCOMPARE(CitizenIdDigits(typed), digits);
        QCOMPARE(CitizenIdProblem(typed), problem);
        // CitizenIdValid on the digits alone must agree with an empty problem text.
        QCOMPARE(CitizenIdValid(digits), problem.isEmpty());
    }

    // The limit counts code points but never splits a character the user sees: a surrogate pair
    // emoji counts one, while a Thai consonant with two marks counts three and is dropped whole if
    // it would be cut.
    void limitCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        const QString thai39 = QString(39, QChar(0x0E01));   // ก x 39
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // one code point, two UTF-16 units
        QTest::newRow("39 Thai letters and an emoji fit 40") << thai39 + emoji << 40 << thai39 + emoji;
        QTest::newRow("40 Thai letters and an emoji: the emoji goes whole") << thai39 + "ก" + emoji << 40 << thai39 + "ก";
        QTest::newRow("emojis only") << emoji + emoji + emoji << 2 << emoji + emoji;
        // Five code points and a limit of 4: the fourth is the second ก and the fifth its mark, so
        // that consonant and its mark are dropped together.
        QTest::newRow("consonant and its marks stay together") << "กี่" + QString("ก่") << 4 << QString("กี่");
        // The flag is two regional indicator code points; with a limit of 2 only one would fit, so
        // the whole flag goes.
        QTest::newRow("flag is one character of two code points") << QString::fromUtf8("a\xF0\x9F\x87\xB9\xF0\x9F\x87\xAD") << 2 << "a";
        // A limit of 0 means no limit.
        QTest::newRow("no limit") << thai39 + emoji << 0 << thai39 + emoji;
        QTest::newRow("short") << "abc" << 40 << "abc";
    }
    void limitCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        const QString got = LimitCharacters(text, limit);
        QCOMPARE(got, kept);
        // Whatever is kept must not end with half of a surrogate pair.
        QVERIFY(got.isEmpty() || !got.back().isHighSurrogate());
    }

    // C0 control codes are removed, except tab, carriage return and line feed.
    void stripControlCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("NUL inside") << QString("สม") + QChar(0) + "ชาย" << "สมชาย";
        QTest::newRow("other C0 codes") << QString("a\x01" "b\x1B" "c\x1F") << "abc";
        QTest::newRow("tab and line breaks stay") << "a\tb\r\nc" << "a\tb\r\nc";
        QTest::newRow("plain") << "O'Neil-ทองคำ" << "O'Neil-ทองคำ";
    }
    void stripControlCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(StripControlCharacters(text), kept);
    }

    void bahtText()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(BahtText(amount), text);
    }

    void thaiMonthName_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "มกราคม";
        QTest::newRow("2") << 2 << "กุมภาพันธ์";
        QTest::newRow("7") << 7 << "กรกฎาคม";
        QTest::newRow("12") << 12 << "ธันวาคม";
        QTest::newRow("0") << 0 << "ไม่พบเดือนที่ต้องการ";
        QTest::newRow("13") << 13 << "ไม่พบเดือนที่ต้องการ";
    }
    void thaiMonthName()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(ThaiMonthName(month), name);
    }

    void textHelpers_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("strip 1,234.50") << "StripCommas" << "1,234.50" << 0 << "1234.50";
        // StripCommas turns empty or comma-only text into 0 but leaves blanks where they are.
        QTest::newRow("strip empty") << "StripCommas" << "" << 0 << "0";
        QTest::newRow("strip commas only") << "StripCommas" << ",,," << 0 << "0";
        QTest::newRow("strip keeps blanks") << "StripCommas" << " 1,0 " << 0 << " 10 ";
        QTest::newRow("trim blanks only") << "TrimSpaces" << "    " << 0 << "";
        // TrimSpaces removes only space characters, so tabs at the ends stay.
        QTest::newRow("trim keeps tabs") << "TrimSpaces" << "\t a b \t" << 0 << "\t a b \t";
        QTest::newRow("trim both") << "TrimSpaces" << "  ab c  " << 0 << "ab c";
        QTest::newRow("trim left") << "TrimLeftSpaces" << "  ab  " << 0 << "ab  ";
        QTest::newRow("trim right") << "TrimRightSpaces" << "  ab  " << 0 << "  ab";
        // RightChars returns the whole string when n exceeds its length, and nothing when n is 0.
        QTest::newRow("right abc 5") << "RightChars" << "abc" << 5 << "abc";
        QTest::newRow("right abc 0") << "RightChars" << "abc" << 0 << "";
        QTest::newRow("right pad") << "RightChars" << "000000042" << 7 << "0000042";
        QTest::newRow("right year") << "RightChars" << "05/10/2566" << 4 << "2566";
        // NormaliseDate drops blanks and pads the day and month to two digits; blank-only text
        // gives empty text.
        QTest::newRow("date 5/6/2566") << "NormaliseDate" << "5/6/2566" << 0 << "05/06/2566";
        QTest::newRow("date kept") << "NormaliseDate" << "15/10/2566" << 0 << "15/10/2566";
        QTest::newRow("date blanks") << "NormaliseDate" << " 5 / 6 /2566" << 0 << "05/06/2566";
        QTest::newRow("date empty") << "NormaliseDate" << "   " << 0 << "";
        QTest::newRow("date no slash") << "NormaliseDate" << "25660506123" << 0 << "0/0/2566050612";
    }
    void textHelpers()
    {
        QFETCH(QString, function);
        QFETCH(QString, input);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QString got;
        // The helper is chosen by the function column; an unknown name leaves got empty.
        if (function == "StripCommas") got = StripCommas(input);
        else if (function == "TrimSpaces") got = TrimSpaces(input);
        else if (function == "TrimLeftSpaces") got = TrimLeftSpaces(input);
        else if (function == "TrimRightSpaces") got = TrimRightSpaces(input);
        else if (function == "RightChars") got = RightChars(input, n);
        else if (function == "NormaliseDate") got = NormaliseDate(input);
        QCOMPARE(got, expected);
    }

    void powerOf()
    {
        QCOMPARE(PowerOf(10, 0), 1.0);
        QCOMPARE(PowerOf(10, 6), 1000000.0);
        QCOMPARE(PowerOf(2, 10), 1024.0);
    }

    void budgetYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("curDate");
        QTest::addColumn<QString>("budYear");
        // The budget year starts on 1 October: 30 Sep 2023 is in 2566 (2023 + 543), while 1 Oct
        // 2023 is already in 2567. Every date must also read back from its Thai text.
        QTest::newRow("30 Sep") << QDate(2023, 9, 30) << "30/09/2566" << "2566";
        QTest::newRow("1 Oct") << QDate(2023, 10, 1) << "01/10/2566" << "2567";
        QTest::newRow("31 Dec") << QDate(2023, 12, 31) << "31/12/2566" << "2567";
        QTest::newRow("1 Jan") << QDate(2024, 1, 1) << "01/01/2567" << "2567";
    }
    void budgetYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, curDate);
        QFETCH(QString, budYear);
        QCOMPARE(ThaiDateText(date), curDate);
        QCOMPARE(BudgetYearOf(curDate), budYear);
        QCOMPARE(DateFromThaiText(curDate), date);
    }

    void amounts()
    {
        QCOMPARE(FormatAmount(1234.5), QStringLiteral("1,234.50"));
        QCOMPARE(FormatAmount(0), QStringLiteral("0.00"));
        // Formatting rounds to two decimals and groups thousands with commas, so 1234567.891
        // becomes 1,234,567.89.
        QCOMPARE(FormatAmount(1234567.891), QStringLiteral("1,234,567.89"));
        QCOMPARE(FormatAmount(-20000), QStringLiteral("-20,000.00"));
        QCOMPARE(ParseAmount(QStringLiteral("1,234.50")).value(), 1234.5);
        QCOMPARE(ParseAmount(QString()).value(), 0.0);
        QVERIFY(!ParseAmount(QStringLiteral("12a")).has_value());
        // Inner blanks make the text unreadable, while empty text reads as zero.
        QVERIFY(!ParseAmount(QStringLiteral(" 1 2")).has_value());
        // 0.1 + 0.2 - 0.3 is about 5.6e-17 in doubles, which must count as zero.
        QVERIFY(IsZeroAmount(0.1 + 0.2 - 0.3));
        QVERIFY(SameAmount(0.1 + 0.2, 0.3));
        // 19999.999 rounds to 20000.00 at satang, so it is not below 20000; 19999.99 is.
        QVERIFY(!AmountBelow(19999.999, 20000));
        QVERIFY(AmountBelow(19999.99, 20000));
    }

    void passwords()
    {
        const QString hash = HashPassword(QStringLiteral("รหัส1234"));
        // Hashes are stored in the encoded argon2id form.
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(PasswordMatches(hash, QStringLiteral("รหัส1234")));
        QVERIFY(!PasswordMatches(hash, QStringLiteral("รหัส123")));
        // A stored value without that form is compared as plain text, exactly, so case and a
        // trailing blank both matter.
        QVERIFY(PasswordMatches(QStringLiteral("plain"), QStringLiteral("plain")));
        QVERIFY(!PasswordMatches(QStringLiteral("plain"), QStringLiteral("Plain")));
        QVERIFY(!PasswordMatches(QStringLiteral("plain"), QStringLiteral("plain ")));
    }
};

QTEST_APPLESS_MAIN(TestCommon)
#include "tst_common.moc"
