/*
 * Keeps the main menu as one static table and derives the access rules from it. MenuTree lists
 * every item with the name of its parent, so the tree is encoded by names rather than by nesting.
 * TopLevelMenus picks the items that have no parent. VisibleTopMenus maps a role level and unit
 * code to the top-level menus that user sees, and WindowAllowed walks a window's items up to their
 * top-level menu and checks it against that set. The menu and the window launcher therefore share
 * one source, and moving an item to another parent changes who may open its window.
 */
#include "app/MenuTree.h"

#include <QMap>

namespace welfare {

// Returns the same table on every call: the vector is built on the first call and lives until the
// program ends, so callers may keep the reference and the const char pointers inside it.
const std::vector<MenuItemDef> &MenuTree()
{
    using K = MenuKind;
    // Items are in menu order, and each parent here appears before the items that name it; FA1 and
    // N77 sit under N41, which gives a second level of submenus. One window class may appear in
    // several places with different entry modes: TfrmEntry_Health opens with FC from N6 under N2
    // but with HQ from N211 under FA1, and a null mode, as on N19, leaves the current mode as it
    // is. Separator, NoAction, Disabled, Submenu and Exit items carry no window class.
    static const std::vector<MenuItemDef> items = {
        {"N1", "", u"ข้อมูลอ้างอิง", K::NoAction, nullptr, nullptr},
        {"N2", "", u"บันทึกข้อมูล FA", K::Submenu, nullptr, nullptr},
        {"N6", "N2", u"2.1 บันทึกการเบิกค่ารักษาพยาบาล", K::Window, "TfrmEntry_Health", "FC"},
        {"N2111", "N2", u"     2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่", K::Window, "TfrmRe_Print_Berg_HL", "FC"},
        {"N16", "N2", u"2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล", K::Window, "TfrmCancel_Berg", "FC"},
        {"N15", "N2", u"2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล", K::Window, "TfrmSum_Berg_FC", "FC"},
        {"N24", "N2", u"     2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Docontrol", "FC"},
        {"N18", "N2", u"", K::Separator, nullptr, nullptr},
        {"N19", "N2", u"3.1 บันทึกข้อมูลค่าเล่าเรียนบุตร", K::Window, "TfrmEntry_Son_Stu", nullptr},
        {"N321", "N2", u"3.2 ยกเลิกใบเบิกค่าเล่าเรียนบุตร ", K::Window, "TfrmCancel_Son_Stu", nullptr},
        {"N27", "N2", u"3.3 สรุปใบเบิกสวัสดิการค่าเล่าเรียนบุตร", K::Window, "TfrmRep_Edu_Sent_Hq", nullptr},
        {"N341", "N2", u"     3.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Doc_Edu", nullptr},
        {"N14", "N2", u"", K::Separator, nullptr, nullptr},
        {"CoPay1", "N2", u"4.1 บันทึก Co-Pay", K::Window, "TfrmCo_Pay_Entry", "FC"},
        {"N41CoPay1", "N2", u"      4.1.1  ขอพิมพ์ใบเบิก  Co-Pay  ใหม่", K::Window, "TfrmRe_Print_Berg_Cop", "FC"},
        {"CoPay4", "N2", u"4.2 ยกเลิก Co-Pay", K::Window, "TfrmCancel_Berg_COP", "FC"},
        {"N43COPAY1", "N2", u"4.3 สรุปใบปะหน้าค่ารักษาพยาบาล แบบ CO-PAY", K::Window, "TfrmRep_COP_Sent_Hq", "FC"},
        {"N441", "N2", u"     4.3.1 ขอพิมพ์ใบสรุป CO-PAY อีกครั้ง", K::Window, "TfrmRe_Print_Doc_Cop", "FC"},
        {"N53", "N2", u"", K::Separator, nullptr, nullptr},
        {"N54", "N2", u"5.1 สรุปเพื่อจัดทำใบสำคัญจ่าย", K::Window, "TfrmSum_PV", "FC"},
        {"N5111", "N2", u"     5.1.1 ขอพิมพ์ใบสำคัญจ่ายอีกครั้ง", K::Window, "TfrmRe_Print_Sum_PV", nullptr},
        {"N79", "N2", u"", K::Separator, nullptr, nullptr},
        {"N610", "N2", u"6. ยกเลิกเลขที่ควบคุมใบเบิก", K::Window, "TfrmCancel_Sent_HQ_Doc", "FC"},
        {"HR1", "", u"บันทึกข้อมูล HR", K::Submenu, nullptr, nullptr},
        {"N29", "HR1", u"บันทึกพนักงานเพิ่ม/แก้ไข", K::Window, "TfrmAdd_Edit_Emp_His", "FC"},
        {"N30", "HR1", u"บันทึกบุคคลในครอบครัว และสิทธิพื้นฐาน", K::Window, "TfrmEmp_Histry", nullptr},
        {"N31", "HR1", u"", K::Separator, nullptr, nullptr},
        {"N32", "HR1", u"บันทึกพนักงานลาออก", K::Window, "TfrmEmp_Exit", "FC"},
        {"N3", "", u"สอบถาม / รายงาน", K::Submenu, nullptr, nullptr},
        {"N7", "N3", u"รายงานประเภทสิทธิการรักษาพยาบาล", K::Window, "TfrmRep_Emp_Histry", "FC"},
        {"N8", "N3", u"", K::Separator, nullptr, nullptr},
        {"N9", "N3", u"สอบถามประวัติการเบิกค่ารักษารายบุคคล", K::Window, "TfrmQuery_Health", "FC"},
        {"N33", "N3", u"รายงานเลขทะเบียนคุมใบเบิก", K::Window, "TfrmRep_Berg_Doc_ID", "FC"},
        {"N57", "N3", u"", K::Separator, nullptr, nullptr},
        {"N58", "N3", u"รายบุคคลในครอบครัว", K::Window, "TfrmRep_Emp_Folk", "FC"},
        {"N411", "N3", u"4.1 รายงานสวัสดิการพนักงาน", K::Window, "TfrmRep_Berg_Doc_ID", "FC"},
        {"N45FlexibleBenefit1", "N3", u"4.5 รายงานรายชื่อผู้สมัคร Flexible Benefit", K::Window, "TfrmRep_Flexible_Benifit", "FC"},
        {"N21", "", u"โรงพยาบาล", K::Submenu, nullptr, nullptr},
        {"N22", "N21", u"สอบถามยอดวงเงินคงเหลือ", K::Window, "TfrmQ_Hospital", nullptr},
        {"N38", "N21", u"รายงานเลขทะเบียนคุมใบเบิก", K::Window, "TfrmRep_Berg_Doc_ID", "FC"},
        {"N26", "N21", u"", K::Separator, nullptr, nullptr},
        {"N25", "N21", u"2.1 บันทึกค่ารักษาพยาบาลคนไข้ใน", K::Window, "TfrmHospital_Entry", nullptr},
        {"N52", "N21", u"     2.1.1 ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่", K::Window, "TfrmRe_Print_Berg_HL", nullptr},
        {"N221", "N21", u"2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล", K::Window, "TfrmCancel_Berg", nullptr},
        {"N37", "N21", u"2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล", K::Window, "TfrmSum_Hospital", nullptr},
        {"N241", "N21", u"     2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Docontrol", nullptr},
        {"N41", "", u"กองคลัง สอบถาม/รายงาน", K::Submenu, nullptr, nullptr},
        {"N42", "N41", u"1.1 สอบถามประวัติพนักงาน", K::Window, "TfrmQuery_Emp_Histry", nullptr},
        {"N59", "N41", u"1.2 รายงานบุคคลในครอบครัว", K::Window, "TfrmRep_Emp_Folk", "HQ"},
        {"N46", "N41", u"1.3 รายงานประเภทสิทธิการรักษาพยาบาล", K::Window, "TfrmRep_Emp_Histry", "HQ"},
        {"N71", "N41", u"", K::Separator, nullptr, nullptr},
        {"N43", "N41", u"2.1 สอบถามยอดวงเงินคงเหลือ", K::Window, "TfrmQ_Hospital", nullptr},
        {"N44", "N41", u"2.2 สอบถามการส่งข้อมูลจากคณะมายังกองคลัง", K::Window, "TfrmRep_Fact_Sent_Hq", nullptr},
        {"N45", "N41", u"2.3 สอบถามประวัติการเบิกค่ารักษารายบุคคล", K::Window, "TfrmQuery_Health", "HQ"},
        {"N61", "N41", u"", K::Separator, nullptr, nullptr},
        {"N62", "N41", u"3.1 สอบถามประวัติการเบิกค่าเล่าเรียนบุตรรายบุคคล", K::Window, "TfrmQuery_Edu_Son", "HQ"},
        {"N60", "N41", u"3.2 รายงานสวัสดิการค่าเล่าเรียนบุตร", K::Window, "TfrmRep_Edu_Son", "HQ"},
        {"N74", "N41", u"", K::Separator, nullptr, nullptr},
        {"FA1", "N41", u"บันทึกข้อมูล FA", K::Submenu, nullptr, nullptr},
        {"N211", "FA1", u"2.1 บันทึกการเบิกค่ารักษาพยาบาล", K::Window, "TfrmEntry_Health", "HQ"},
        {"N2112", "FA1", u"     2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่", K::Window, "TfrmRe_Print_Berg_HL", "HQ"},
        {"N222", "FA1", u"2.2 ยกเลิกใบเบิกค่ารักษาพยาบาล", K::Window, "TfrmCancel_Berg", "HQ"},
        {"N231", "FA1", u"2.3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาล", K::Window, "TfrmSum_Berg_FC", "HQ"},
        {"N2311", "FA1", u"     2.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Docontrol", "HQ"},
        {"N75", "FA1", u"", K::Separator, nullptr, nullptr},
        {"N41CoPay2", "FA1", u"4.1 บันทึก Co-Pay", K::Window, "TfrmCo_Pay_Entry", "HQ"},
        {"N411CoPay1", "FA1", u"      4.1.1  ขอพิมพ์ใบเบิก  Co-Pay  ใหม่", K::Window, "TfrmRe_Print_Berg_Cop", "HQ"},
        {"N42CoPay1", "FA1", u"4.2 ยกเลิก Co-Pay", K::Window, "TfrmCancel_Berg_COP", "HQ"},
        {"N43COPAY2", "FA1", u"4.3 สรุปใบปะหน้าค่ารักษาพยาบาล แบบ CO-PAY", K::Window, "TfrmRep_COP_Sent_Hq", "HQ"},
        {"N4312", "FA1", u"     4.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Doc_Cop", "HQ"},
        {"N77", "N41", u"ค่ารักษาพยาบาลเกินวงเงินที่กำหนด(ไม่หักวงเงิน)", K::Submenu, nullptr, nullptr},
        {"N78", "N77", u"1. บันทึกค่ารักษาพยาบาลเกินวงเงินที่กำหนด", K::Window, "TfrmEntry_Health_Over_Vong_Money", "HQ"},
        {"N111", "N77", u"     1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลเกินวงเงินที่กำหนดใหม่", K::Window, "TfrmRe_Print_Over_Vong_Money", "HQ"},
        {"N210", "N77", u"2 ยกเลิกใบเบิกค่ารักษาพยาบาลเกินวงเงินที่กำหนด", K::Window, "TfrmCancel_Berg_Over_Vong_Money", "HQ"},
        {"N310", "N77", u"3 สรุปใบเบิกสวัสดิการค่ารักษาพยาบาลเกินวงเงินที่กำหนด", K::Window, "TfrmSum_Berg_Over_Vong_Money", "HQ"},
        {"N311", "N77", u"     3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Sum_Over_Vong_Money", "HQ"},
        {"N47", "N41", u"", K::Separator, nullptr, nullptr},
        {"N48", "N41", u"4.1 รายงานสวัสดิการพนักงาน", K::Window, "TfrmRep_Berg_Doc_ID", "HQ"},
        {"N49", "N41", u"4.2 รายงานสรุปใบเบิก", K::Window, "TfrmRep_Sum_Doc_Con", nullptr},
        {"N431", "N41", u"4.3 รายงานใบสำคัญจ่าย", K::Window, "TfrmRep_PVR", nullptr},
        {"N442", "N41", u"4.4 รายงานรายละเอียดใบสำคัญจ่าย", K::Window, "TfrmRep_Pvr_Detail", nullptr},
        {"N45FlexibleBenefit2", "N41", u"4.5 รายงานรายชื่อผู้สมัคร Flexible Benefit", K::Window, "TfrmRep_Flexible_Benifit", "HQ"},
        {"N55", "N41", u"", K::Separator, nullptr, nullptr},
        {"N76", "N41", u"5. สวัสดิการอื่น ๆ (ไม่หักจากวงเงิน)", K::Submenu, nullptr, nullptr},
        {"N511", "N76", u"5.1 บันทึกสวัสดิการอื่น ๆ (ไม่หักจากวงเงิน)", K::Window, "TfrmEntry_Other_Health", nullptr},
        {"N521", "N76", u"5.2 ยกเลิกใบเบิกสวัสดิการอื่น ๆ", K::Window, "TfrmCancel_Other_Health", nullptr},
        {"N531", "N76", u"5.3 สรุปใบเบิกสวัสดิการอื่น ๆ", K::Window, "TfrmRep_Oth_Sent_Hq", nullptr},
        {"N5311", "N76", u"     5.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Window, "TfrmRe_Print_Doc_Oth", nullptr},
        {"N72", "N41", u"", K::Separator, nullptr, nullptr},
        {"d1", "N41", u"6.1 สรุปเพื่อจัดทำใบสำคัญจ่าย", K::Window, "TfrmSum_PV", "HQ"},
        {"N56", "N41", u"6.2 บันทึกเลขที่หน่วยงานย่อย", K::Window, "TfrmEntry_Depart_DocNo", nullptr},
        {"PV1", "N41", u"6.3 บันทึกเลขที่จ่าย (PV)", K::Window, "TfrmEntry_PV_Doc", nullptr},
        {"N63", "N41", u"", K::Separator, nullptr, nullptr},
        {"N64", "N41", u"7.1 รายงานสรุปพนง.เลือกประเภทค่ารักษาพยาบาล", K::Window, "TfrmRep_Fact_H_Type", nullptr},
        {"N65", "N41", u"7.2 รายงานสรุปค่ารักษาแยกตามประเภทและเดือน", K::Window, "TfrmRep_Berg_Heal_Type", nullptr},
        {"N66", "N41", u"7.3 รายงานขั้นสรุปส่งกองคลัง แยกตามเดือน", K::Window, "TfrmRep_MY_Sent_Hq", nullptr},
        {"N73", "N41", u"", K::Separator, nullptr, nullptr},
        {"N81ImportExcel1", "N41", u"8.1 ข้อมูลด้านรับ(Import Excel)", K::Window, "TfrmImp_Excel_Income", nullptr},
        {"N821", "N41", u"8.2 ยกเลิกใบสำคัญจ่าย", K::Window, "TfrmCancel_Sum_PV", nullptr},
        {"N10", "", u"กองคลัง", K::Submenu, nullptr, nullptr},
        {"N12", "N10", u"1.1 เพิ่ม/แก้ไขประวัติพนักงาน", K::Window, "TfrmAdd_Edit_Emp_His", "HQ"},
        {"N23", "N10", u"1.2 บันทึกการลาออกของพนักงาน", K::Window, "TfrmEmp_Exit", "HQ"},
        {"N51", "N10", u"1.3 ยกเลิกเลขที่ควบคุมใบเบิก", K::Window, "TfrmCancel_Sent_HQ_Doc", "HQ"},
        {"N141", "N10", u"1.4  การยกเลิกใบสำคัญจ่าย", K::Window, "TfrmCancel_Sum_PV", nullptr},
        {"N13", "N10", u"", K::Separator, nullptr, nullptr},
        {"N11", "N10", u"2.1 รายงานประวัติพนักงาน", K::NoAction, nullptr, nullptr},
        {"N39", "N10", u"2.2 สอบถามยอดวงเงินคงเหลือ", K::Window, "TfrmQ_Hospital", nullptr},
        {"N17", "N10", u"2.3 สอบถามการส่งข้อมูลจากคณะมายังกองคลัง", K::Window, "TfrmRep_Fact_Sent_Hq", nullptr},
        {"N40", "N10", u"2.4 สอบถามประวัติการเบิกค่ารักษารายบุคคล", K::Window, "TfrmQuery_Health", "HQ"},
        {"N20", "N10", u"2.5 รายงานประเภทสิทธิการรักษาพยาบาล", K::Window, "TfrmRep_Emp_Histry", "HQ"},
        {"N67", "N10", u"", K::Separator, nullptr, nullptr},
        {"N68", "N10", u"3.1 บันทึกสวัสดิการอื่น ๆ", K::Disabled, nullptr, nullptr},
        {"N69", "N10", u"3.2 ยกเลิกใบเบิกสวัสดิการอื่น ๆ", K::Disabled, nullptr, nullptr},
        {"N70", "N10", u"3.3 สรุปใบเบิกสวัสดิการอื่น ๆ", K::Disabled, nullptr, nullptr},
        {"N4311", "N10", u"     3.3.1 ขอพิมพ์ใบสรุปอีกครั้ง", K::Disabled, nullptr, nullptr},
        {"AdministratorTool1", "", u"Administrator Tool", K::Submenu, nullptr, nullptr},
        {"MSExcel1", "AdministratorTool1", u"ดึงข้อมูลจาก MS Excel อัตราพนักงาน", K::NoAction, nullptr, nullptr},
        {"Clear1", "AdministratorTool1", u"Clear ข้อมูลในระบบ", K::NoAction, nullptr, nullptr},
        {"N5", "AdministratorTool1", u"", K::Separator, nullptr, nullptr},
        {"N28", "AdministratorTool1", u"รายงานเลขที่ควบคุมใบเบิก", K::Window, "TfrmRep_Sum_Doc_Con", nullptr},
        {"N34", "AdministratorTool1", u"", K::Separator, nullptr, nullptr},
        {"N35", "AdministratorTool1", u"ผู้ใช้งานระบบ", K::Window, "TfrmNew_User", nullptr},
        {"N36", "AdministratorTool1", u"พิมพ์ผู้ใช้งานระบบ", K::Window, "TfrmPrint_User", nullptr},
        {"AuditTrail1", "AdministratorTool1", u"ประวัติการแก้ไขข้อมูล", K::Window, "TfrmAudit_Trail", nullptr},
        {"N50", "AdministratorTool1", u"", K::Separator, nullptr, nullptr},
        {"MSExcel2", "AdministratorTool1", u"นำเข้าข้อมูลพนักงานใหม่ในรูปแบบ MS Excel", K::Window, "TfrmImp_Emp_Histry_Excel", nullptr},
        {"N80", "AdministratorTool1", u"", K::Separator, nullptr, nullptr},
        {"UpdateFlexben1", "AdministratorTool1", u"Update Flexben", K::Window, "TfrmUpdate_Flexible_Benefit", nullptr},
        {"Utilities", "", u"Utilities", K::NoAction, nullptr, nullptr},
        {"N4", "", u"ออกจากระบบ", K::Exit, nullptr, nullptr},
    };
    // The names double as keys: WindowAllowed maps each name to its parent, so two items sharing
    // one name would keep only the later parent.
    return items;
}

// Collects the names of items with an empty parent, in table order. With this table that gives ten
// names, N1 first and N4 last, which match the ten rows of the matrix in VisibleTopMenus.
QStringList TopLevelMenus()
{
    QStringList out;
    // An empty parent string marks a top-level item. Every entry gives a parent literal, never a
    // null pointer, so reading its first character is defined.
    for (const MenuItemDef &m : MenuTree())
        if (m.parent[0] == '\0')
            out << QLatin1String(m.name);
    return out;
}

// Builds the set by testing the role level against each row, then adds the unit exception. For
// example, level 2 with unit FC gets N2, HR1, N3, N21 and N4; level 1 gets only N21 and N4; level
// 9 gets all ten. A level that no row lists, such as 6, gets an empty set, so not even N4 appears
// unless the unit is OP.
QSet<QString> VisibleTopMenus(int roleLevel, const QString &factCode)
{
    // Top-level menu → the role levels that see it.
    static const struct { const char *menu; QSet<int> levels; } matrix[] = {
        {"N1", {9, 7}},
        {"N2", {9, 7, 4, 3, 2}},
        {"HR1", {9, 5, 4, 2}},
        {"N3", {9, 7, 5, 4, 3, 2}},
        {"N21", {9, 2, 1}},
        {"N41", {9}},
        {"N10", {9, 7}},
        {"AdministratorTool1", {9}},
        {"Utilities", {9, 7}},
        {"N4", {9, 7, 5, 4, 3, 2, 1}},
    };
    // The matrix is a function-local static, built once and reused by later calls; the result set
    // is built anew on each call and returned by value.
    QSet<QString> visible;
    for (const auto &row : matrix)
        if (row.levels.contains(roleLevel))
            visible.insert(QLatin1String(row.menu));
    // The "OP" unit also watches the central enquiries, whatever its level.
    if (factCode == QLatin1String("OP"))
        visible.insert(QStringLiteral("N41"));
    // With unit OP and level 1, the result is N21, N41 and N4. That is what lets WindowAllowed
    // admit windows found only under N41, such as TfrmRep_PVR.
    return visible;
}

// Decides by the menu's own rule: true as soon as one item opening the class sits under a visible
// top-level menu, and false when none does or when no item opens the class. A window reachable
// from several menus passes if any of them is visible. TfrmQ_Hospital opens from N22 under N21,
// N43 under N41 and N39 under N10, so level 1, which sees N21, may open it.
bool WindowAllowed(const QString &windowClass, int roleLevel, const QString &factCode)
{
    // Computed once per call, before the walk, because every matching item is tested against the
    // same set.
    const QSet<QString> visible = VisibleTopMenus(roleLevel, factCode);
    // Turns the flat table into child-to-parent links. Top-level items map to an empty string,
    // which ends the climb below.
    QMap<QString, QString> parentOf;
    for (const MenuItemDef &m : MenuTree())
        parentOf.insert(QLatin1String(m.name), QLatin1String(m.parent));
    for (const MenuItemDef &m : MenuTree()) {
        // The kind is tested first, so the null window pointer of a non-window item never reaches
        // QLatin1String. Entry mode plays no part here, so the FC and HQ items for one class count
        // alike.
        if (m.kind != MenuKind::Window || windowClass != QLatin1String(m.window))
            continue;
        QString top = QLatin1String(m.name);
        // Climbs until the parent is empty. For N211 the chain runs N211, FA1, N41, and N41's
        // parent is empty, so the top is N41. A name missing from the map also yields an empty
        // value and stops the climb.
        while (!parentOf.value(top).isEmpty())
            top = parentOf.value(top);
        // Other items with the same class are tried only when this one's top-level menu is hidden.
        if (visible.contains(top))
            return true;
    }
    // Reached when no matching item lies under a visible menu, for example TfrmRep_PVR for level 2
    // with unit FC, or any class the table never names.
    return false;
}

} // namespace welfare
