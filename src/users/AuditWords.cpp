/*
 * Turns the audit trail's stored table names, column names, column codes, values and workstation
 * strings into the words the windows show. Three arrays back the lookups: a caption per table, a
 * caption per column and a meaning per column code, where a null table stands for any table.
 * Column and code lookups search table-specific entries before the shared ones, so a table's own
 * caption outranks a shared entry for the same column. Every name and code compares without regard
 * to case. An unknown non-empty table or column gets a generic caption; an unknown code gives
 * empty text, and the caller falls back to the value itself.
 */
#include "users/AuditWords.h"

namespace welfare {

namespace {

// One caption entry. `kColumns` uses all three fields. `kTables` leaves `column` null and is
// matched on `table` alone, which is never null there.
struct Words {
    const char *table;    // nullptr: any table
    const char *column;
    const char16_t *words;
};

// The table's own captions first, then the columns many tables share.
const Words kColumns[] = {
    {"T_USER", "ID", u"ลำดับผู้ใช้งาน"},
    {"T_USER", "Username", u"ชื่อผู้ใช้งาน"},
    {"T_USER", "Password", u"รหัสผ่าน"},
    {"T_USER", "U_Status", u"สถานะผู้ใช้งาน"},
    {"T_USER", "section", u"ระดับผู้ใช้งาน"},
    {"T_USER", "User_Type", u"ประเภทผู้ใช้งาน"},
    {"T_USER", "U_Surname", u"คำนำหน้า"},
    {"T_USER", "U_F_Name", u"ชื่อ"},
    {"T_USER", "U_L_Name", u"นามสกุล"},
    {"T_USER", "U_Position", u"ตำแหน่ง"},
    {"T_USER", "U_Tel_No", u"โทรศัพท์"},

    {"T_Emp_Gov_Histry", "EMP_ID", u"รหัสประจำตัวพนักงาน"},
    {"T_Emp_Gov_Histry", "Emp_SSN", u"รหัสประจำตัวประชาชน"},
    {"T_Emp_Gov_Histry", "Emp_Surname", u"คำนำหน้า"},
    {"T_Emp_Gov_Histry", "Emp_F_Name", u"ชื่อ"},
    {"T_Emp_Gov_Histry", "Emp_L_Name", u"นามสกุล"},
    {"T_Emp_Gov_Histry", "Emp_Position", u"ตำแหน่ง"},
    {"T_Emp_Gov_Histry", "Emp_Level", u"ระดับ"},
    {"T_Emp_Gov_Histry", "Emp_Dept_Name", u"ภาควิชา / กอง"},
    {"T_Emp_Gov_Histry", "Emp_Fact", u"สังกัด"},
    {"T_Emp_Gov_Histry", "Emp_In_date", u"วันที่บรรจุ (ข้อมูลบุคลากร)"},
    {"T_Emp_Gov_Histry", "Emp_In_date2", u"วันที่บรรจุเป็นพนักงาน"},
    {"T_Emp_Gov_Histry", "Emp_H_Type", u"สิทธิการเบิกค่ารักษาพยาบาล"},
    {"T_Emp_Gov_Histry", "Emp_Status", u"สถานะพนักงาน"},
    {"T_Emp_Gov_Histry", "Emp_Out_date", u"วันที่พ้นสภาพ"},
    {"T_Emp_Gov_Histry", "Exit_Reason", u"เหตุที่พ้นสภาพ"},
    {"T_Emp_Gov_Histry", "Exit_doc", u"เลขที่คำสั่งลาออก"},
    {"T_Emp_Gov_Histry", "USER_E_Exit", u"ผู้บันทึกการลาออก"},
    {"T_Emp_Gov_Histry", "USER_E_Del", u"ผู้ลบข้อมูล"},
    {"T_Emp_Gov_Histry", "Bank_Account_No", u"เลขที่บัญชีธนาคาร"},

    {"T_Emp_Folk", "EF_SSN", u"รหัสประจำตัวประชาชน"},
    {"T_Emp_Folk", "EF_Base_Right1", u"สิทธิพื้นฐาน 1"},
    {"T_Emp_Folk", "EF_Base_Right2", u"สิทธิพื้นฐาน 2"},
    {"T_Emp_Folk", "EF_Base_Right3", u"สิทธิพื้นฐาน 3"},

    {"T_Year_Cur_Health", "Pay_Year", u"ปีงบประมาณ"},
    {"T_Year_Cur_Health", "Fact_T_H_Money", u"วงเงินค่ารักษาพยาบาล (คณะ)"},
    {"T_Year_Cur_Health", "Fact_T_U_H", u"ใช้วงเงินค่ารักษาพยาบาลแล้ว (คณะ)"},
    {"T_Year_Cur_Health", "HQ_T_H_Money", u"วงเงินค่ารักษาพยาบาล (ส่วนกลาง)"},
    {"T_Year_Cur_Health", "HQ_T_U_H", u"ใช้วงเงินค่ารักษาพยาบาลแล้ว (ส่วนกลาง)"},
    {"T_Year_Cur_Health", "Fact_T_Copay", u"วงเงินร่วมจ่าย (คณะ)"},
    {"T_Year_Cur_Health", "Fact_U_Copay", u"ใช้วงเงินร่วมจ่ายแล้ว (คณะ)"},
    {"T_Year_Cur_Health", "Hq_T_Copay", u"วงเงินร่วมจ่าย (ส่วนกลาง)"},
    {"T_Year_Cur_Health", "Hq_U_Copay", u"ใช้วงเงินร่วมจ่ายแล้ว (ส่วนกลาง)"},
    {"T_Year_Cur_Health", "Year_Remark", u"หมายเหตุ"},
    {"T_Year_Cur_Health", "M_Flexben", u"เงินสวัสดิการแบบยืดหยุ่น"},

    {"T_PAY_Health", "Pay_Year", u"ปีงบประมาณที่ตัดวงเงิน"},
    {"T_PAY_Health", "Date_berg", u"วันที่เบิก"},
    {"T_PAY_Health", "T_M_Berg", u"ยอดเงินขอเบิก"},
    {"T_PAY_Health", "Date_Ent", u"วันที่บันทึก"},
    {"T_PAY_Health", "Time_Ent", u"เวลาที่บันทึก"},
    {"T_PAY_Health", "Vong_M_Befor", u"วงเงินคงเหลือก่อนเบิก"},
    {"T_PAY_Health", "M_Can_Berg", u"ยอดเงินที่เบิกได้"},
    {"T_PAY_Health", "Berg_Doc_Status", u"สถานะใบเบิก"},
    {"T_PAY_Health", "User_Type", u"ประเภทผู้บันทึก"},
    {"T_PAY_Health", "Ent_User", u"ผู้บันทึก"},
    {"T_PAY_Health", "Ent_From", u"ที่มาของการบันทึก"},
    {"T_PAY_Health", "Berg_Type_Code", u"ชนิดสวัสดิการ"},
    {"T_PAY_Health", "Doc_No", u"เลขที่หนังสือ"},
    {"T_PAY_Health", "Doc_Date", u"วันที่หนังสือ"},
    {"T_PAY_Health", "Mati_No", u"เลขที่มติ"},
    {"T_PAY_Health", "Mati_date", u"วันที่มติ"},
    {"T_PAY_Health", "Doc_Detail", u"รายละเอียด"},

    {"T_Pay_Health_Detail", "Emp_Folk", u"ผู้ป่วย"},
    {"T_Pay_Health_Detail", "M_Berg", u"ยอดเงินขอเบิกของผู้ป่วย"},
    {"T_Pay_Health_Detail", "HM_Can_Berg", u"ยอดเงินที่เบิกได้ของผู้ป่วย"},

    {"T_Reciept", "Order_Doc", u"ลำดับใบเสร็จ"},
    {"T_Reciept", "Emp_Folk", u"ผู้ป่วย / บุตร"},
    {"T_Reciept", "Date_Doc", u"วันที่ในใบเสร็จ"},
    {"T_Reciept", "P_money", u"ยอดเงินในใบเสร็จ"},
    {"T_Reciept", "Hospital_Name", u"โรงพยาบาล"},
    {"T_Reciept", "Edu_Type", u"ประเภทการศึกษา"},
    {"T_Reciept", "Edu_Level", u"ระดับชั้น"},
    {"T_Reciept", "Edu_Term", u"ภาคเรียนที่"},
    {"T_Reciept", "Edu_Year", u"ปีการศึกษา"},
    {"T_Reciept", "School_Name", u"สถานศึกษา"},

    {"T_Sent_HQ_Detail", "Sent_Date", u"วันที่ส่งข้อมูล"},
    {"T_Sent_HQ_Detail", "Sent_Time", u"เวลาที่ส่งข้อมูล"},
    {"T_Sent_HQ_Detail", "Sent_Doc_Status", u"สถานะใบคุม"},
    {"T_Sent_HQ_Detail", "Sent_Doc_Type", u"ชนิดสวัสดิการ"},
    {"T_Sent_HQ_Detail", "Sent_User", u"ผู้ส่งข้อมูล"},
    {"T_Sent_HQ", "Order_No", u"ลำดับในใบคุม"},

    {"T_PV", "Sent_Date", u"วันที่บันทึก"},
    {"T_PV", "Sent_Time", u"เวลาที่บันทึก"},
    {"T_PV", "Sent_Doc_Status", u"สถานะใบสำคัญจ่าย"},
    {"T_PV", "Sent_User", u"ผู้บันทึก"},
    {"T_PV", "EDU_Count", u"จำนวนใบเบิกค่าเล่าเรียนบุตร"},
    {"T_PV", "EDU_Money", u"ยอดเงินค่าเล่าเรียนบุตร"},
    {"T_PV", "He_In_Count", u"จำนวนใบเบิกคนไข้ใน"},
    {"T_PV", "He_In_Money", u"ยอดเงินค่ารักษาพยาบาลคนไข้ใน"},
    {"T_PV", "He_Out_Count", u"จำนวนใบเบิกคนไข้นอก"},
    {"T_PV", "He_Out_Money", u"ยอดเงินค่ารักษาพยาบาลคนไข้นอก"},
    {"T_PV", "Oth_Count", u"จำนวนใบเบิกสวัสดิการอื่น"},
    {"T_PV", "Oth_Money", u"ยอดเงินสวัสดิการอื่น"},
    {"T_PV", "Oth_Detail1", u"รายละเอียดสวัสดิการอื่น 1"},
    {"T_PV", "Oth_Detail2", u"รายละเอียดสวัสดิการอื่น 2"},
    {"T_PV", "Oth_Detail3", u"รายละเอียดสวัสดิการอื่น 3"},
    {"T_PV", "Oth_Detail4", u"รายละเอียดสวัสดิการอื่น 4"},
    {"T_PV", "Oth_Detail5", u"รายละเอียดสวัสดิการอื่น 5"},
    {"T_PV", "Pay_For_Per", u"จ่ายให้"},
    {"T_PV", "Dep_Sub_Doc_No", u"เลขที่หน่วยงานย่อย"},
    {"T_PV", "FN_Doc_No", u"เลขที่กองคลัง"},
    {"T_PV", "FN_Doc_Date", u"วันที่กองคลัง"},
    {"T_PV", "PV_Doc_No", u"เลขที่จ่าย"},
    {"T_PV", "PV_Date", u"วันที่จ่าย"},
    {"T_PV_Detail", "Order_No", u"ลำดับในใบสำคัญจ่าย"},

    {nullptr, "HQ_ID", u"รหัสพนักงานในระบบ"},
    {nullptr, "Fact_Code", u"รหัสคณะ"},
    {nullptr, "Pay_Year", u"ปีงบประมาณ"},
    {nullptr, "Berg_Doc_ID", u"เลขที่ใบเบิก"},
    {nullptr, "Sent_HQ_Doc_ID", u"เลขที่ควบคุมใบเบิก"},
    {nullptr, "PVR_NO", u"เลขที่ใบสำคัญจ่าย"},
    {nullptr, "Emp_Folk", u"ความสัมพันธ์"},
    {nullptr, "Health_In_Out_t", u"ประเภทการเบิก"},
    {nullptr, "EF_Surname", u"คำนำหน้า"},
    {nullptr, "EF_F_Name", u"ชื่อ"},
    {nullptr, "EF_L_Name", u"นามสกุล"},
    {nullptr, "EF_Birthday", u"วันเกิด"},
    {nullptr, "password_changed", u"รหัสผ่าน"},
};

// One caption per table the trail watches. `AuditTableWords` looks only at the `table` and `words`
// fields.
const Words kTables[] = {
    {"T_PAY_Health", nullptr, u"ใบเบิก"},
    {"T_Pay_Health_Detail", nullptr, u"ผู้ป่วยในใบเบิก"},
    {"T_Reciept", nullptr, u"ใบเสร็จรับเงิน"},
    {"T_Sent_HQ", nullptr, u"ใบเบิกในใบคุม"},
    {"T_Sent_HQ_Detail", nullptr, u"ใบคุมใบเบิก"},
    {"T_PV", nullptr, u"ใบสำคัญจ่าย"},
    {"T_PV_Detail", nullptr, u"ใบคุมในใบสำคัญจ่าย"},
    {"T_Year_Cur_Health", nullptr, u"วงเงิน"},
    {"T_Emp_Gov_Histry", nullptr, u"พนักงาน"},
    {"T_Emp_Folk", nullptr, u"บุคคลในครอบครัว"},
    {"T_USER", nullptr, u"ผู้ใช้งานระบบ"},
};

// One meaning for one code of one column. The code is compared with the stored value after
// trimming and without regard to case.
struct Code {
    const char *table;    // nullptr: any table
    const char *column;
    const char *code;
    const char16_t *meaning;
};

// The same code can mean different things in different tables. For example, "A" in
// `Sent_Doc_Status` has one meaning for `T_Sent_HQ_Detail` and another for `T_PV`, so
// table-specific entries are looked up first.
const Code kCodes[] = {
    {"T_PAY_Health", "Berg_Doc_Status", "FC", u"บันทึกที่คณะ"},
    {"T_PAY_Health", "Berg_Doc_Status", "HQ", u"ส่งส่วนกลางแล้ว"},
    {"T_PAY_Health", "Berg_Doc_Status", "NO", u"ยกเลิก"},
    {"T_Sent_HQ_Detail", "Sent_Doc_Status", "A", u"ส่งแล้ว รอทำใบสำคัญจ่าย"},
    {"T_Sent_HQ_Detail", "Sent_Doc_Status", "P", u"อยู่ในใบสำคัญจ่ายแล้ว"},
    {"T_Sent_HQ_Detail", "Sent_Doc_Status", "C", u"ยกเลิก"},
    {"T_PV", "Sent_Doc_Status", "A", u"ใช้งาน"},
    {"T_PV", "Sent_Doc_Status", "C", u"ยกเลิก"},
    {"T_USER", "U_Status", "A", u"ใช้งาน"},
    {"T_Emp_Gov_Histry", "Emp_Status", "A", u"ปฏิบัติงาน"},
    {"T_Emp_Gov_Histry", "Emp_Status", "O", u"ลาออก"},
    {"T_Emp_Gov_Histry", "Emp_Status", "D", u"ลบข้อมูล"},
    {"T_Emp_Gov_Histry", "Emp_H_Type", "1", u"วงเงิน 200,000 บาท"},
    {"T_Emp_Gov_Histry", "Emp_H_Type", "2", u"วงเงิน 20,000 บาท"},
    {"T_Emp_Gov_Histry", "Emp_H_Type", "3", u"ไม่มีวงเงิน"},
    {nullptr, "Berg_Type_Code", "FAE", u"ค่ารักษาพยาบาล"},
    {nullptr, "Berg_Type_Code", "HPE", u"ค่ารักษาพยาบาลคนไข้ใน (โรงพยาบาลบันทึก)"},
    {nullptr, "Berg_Type_Code", "COP", u"ค่ารักษาพยาบาลแบบร่วมจ่าย"},
    {nullptr, "Berg_Type_Code", "EDU", u"ค่าเล่าเรียนบุตร"},
    {nullptr, "Berg_Type_Code", "OTH", u"สวัสดิการอื่น"},
    {nullptr, "Berg_Type_Code", "OVM", u"ค่ารักษาพยาบาลเกินวงเงิน"},
    {nullptr, "Health_In_Out_t", "0", u"คนไข้นอก"},
    {nullptr, "Health_In_Out_t", "1", u"คนไข้ใน"},
    {nullptr, "Health_In_Out_t", "E", u"ค่าเล่าเรียนบุตร"},
    {nullptr, "Health_In_Out_t", "M", u"เงินช่วยพิเศษกรณีถึงแก่กรรม"},
    {nullptr, "Health_In_Out_t", "N", u"เงินสงเคราะห์กรณีถึงแก่กรรม"},
    {nullptr, "Health_In_Out_t", "S", u"เงินช่วยเหลือกรณีอุบัติเหตุจากการทำงาน"},
    {nullptr, "Health_In_Out_t", "D", u"เงินชดเชยเมื่อพ้นสภาพ"},
    {nullptr, "Emp_Folk", "0", u"ตนเอง"},
    {nullptr, "Emp_Folk", "1", u"บิดา"},
    {nullptr, "Emp_Folk", "2", u"มารดา"},
    {nullptr, "Emp_Folk", "3", u"คู่สมรส"},
    {nullptr, "Emp_Folk", "4", u"บุตรลำดับที่ 1"},
    {nullptr, "Emp_Folk", "5", u"บุตรลำดับที่ 2"},
    {nullptr, "Emp_Folk", "6", u"บุตรลำดับที่ 3"},
};

// Compares the stored text with a Latin-1 name without regard to case. The name must not be null;
// callers check `table` with `ofTable` before using it.
bool same(const char *name, const QString &text)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A null table in an entry matches any table.
bool ofTable(const char *table, const QString &text) { return !table || same(table, text); }

} // namespace

// Empty text, the "every table" choice, gives empty text. A non-empty name found in no entry gets
// the generic other-data caption.
QString AuditTableWords(const QString &table)
{
    for (const Words &w : kTables)
        if (same(w.table, table))
            return QString::fromUtf16(w.words);
    return table.isEmpty() ? QString() : QStringLiteral("ข้อมูลอื่น");
}

// Two passes: the first tries only table-specific entries, the second only shared ones. Example:
// `Emp_Folk` in `T_Pay_Health_Detail` gets that table's own caption, while `Emp_Folk` in any other
// table without its own entry gets the shared caption. An unknown non-empty column gets the
// generic other-field caption.
QString AuditColumnWords(const QString &table, const QString &column)
{
    for (bool own : {true, false})
        for (const Words &w : kColumns)
            if (bool(w.table) == own && ofTable(w.table, table) && same(w.column, column))
                return QString::fromUtf16(w.words);
    return column.isEmpty() ? QString() : QStringLiteral("ช่องข้อมูลอื่น");
}

// Trims the code before comparing. Returns empty text when no entry matches, so `appendLines`
// falls back to `AuditValueWords` for the value.
QString AuditCodeMeaning(const QString &table, const QString &column, const QString &code)
{
    const QString trimmed = code.trimmed();
    // A summary's type is its claims' family, by the same codes.
    if (same("Sent_Doc_Type", column))
        return AuditCodeMeaning(table, QStringLiteral("Berg_Type_Code"), code);
    for (bool own : {true, false})
        for (const Code &c : kCodes)
            if (bool(c.table) == own && ofTable(c.table, table) && same(c.column, column) && same(c.code, trimmed))
                return QString::fromUtf16(c.meaning);
    // Every other status of a user blocks the login.
    if (same("T_USER", table) && same("U_Status", column) && !trimmed.isEmpty())
        return QStringLiteral("ระงับการใช้งาน");
    return {};
}

// Returns the value unchanged as soon as it holds any character other than a space, '/' or ':'. A
// value made only of those characters, such as an empty masked date "  /  /    ", gives empty
// text. An empty value also gives empty text.
QString AuditValueWords(const QString &value)
{
    for (const QChar c : value)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char(':'))
            return value;
    return {};
}

QString AuditStationWords(const QString &station)
{
    // The string is split at its last '@': the program comes before it and the host after it.
    const qsizetype at = station.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return station;
    const QString program = station.left(at), host = station.mid(at + 1);
    // The program's own name shows the host alone; any other program shows as "host (program)".
    // Example: "tool@PC1" becomes "PC1 (tool)". A string without '@' is returned as it stands.
    return program == QLatin1String("velmora-welfare") ? host : QStringLiteral("%1 (%2)").arg(host, program);
}

} // namespace welfare
