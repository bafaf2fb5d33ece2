// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/config_flags.h"

namespace flag {

QString meaning(int n) {
  switch (n) {
    case TaskList: return QStringLiteral("списъкът със задачи е достъпен от началото (при 0 се отключва след първия запис)");
    case NoProgramCheck: return QStringLiteral("„Провери“ е изключено (например за контролна работа): програмите на учениците не се компилират и не се пускат");
    case Dictionary: return QStringLiteral("речникът е достъпен");
    case Hint: return QStringLiteral("упътването към задача се показва след времето за упътване");
    case Appearance: return QStringLiteral("менюто „Цвят/шрифт“ е достъпно");
    case TasksByLevel: return QStringLiteral("списъкът със задачите по сложност е достъпен");
    case ExtraMaterial: return QStringLiteral("„Допълнителен материал“ е достъпен");
    case Material: return QStringLiteral("учебният материал (планът на урока) е достъпен");
    case SaveAnswerOnly: return QStringLiteral("„Запис само решение“ е достъпен");
    case AnswersReport: return QStringLiteral("при изход се записва отчет с отговорите");
    case PointStrip: return QStringLiteral("лентата с оставащото време за точка се показва, а „Задачи/Речник“ е заключено, докато тече времето на точка");
    case MoreTasks: return QStringLiteral("„Допълнително“ (всички задачи) е достъпно");
    case SaveConditionAndAnswer: return QStringLiteral("„Запис условие+решение“ се показва");
    case WorkbenchAfterEachPoint: return QStringLiteral("„Задачи/Речник“ се отключва след всяка прегледана точка");
    case PlanOpenDuringPoint: return QStringLiteral("планът остава достъпен, докато тече времето на точка");
    case ResumePoint: return QStringLiteral("времето на недовършена точка продължава оттам, докъдето е стигнало");
    case PlanStrip: return QStringLiteral("лентата за напредъка по плана се показва; отключва „Държавни образователни изисквания“; „Цел на урока“ — заедно с флаг 21");
    case InformationSecond: return QStringLiteral("отключва „Продължителност на урока“; „Междупредметни връзки“ — заедно с флаг 22");
    case InformationThird: return QStringLiteral("отключва „Цел на урока“ — заедно с флаг 19; „Вътрешно предметни връзки“ — заедно с флаг 23");
    case InformationFourth: return QStringLiteral("отключва „Необходими пособия“; „Междупредметни връзки“ — заедно с флаг 20");
    case InformationLast: return QStringLiteral("отключва „Ход на урока“; „Вътрешно предметни връзки“ — заедно с флаг 21");
    case Focus: return QStringLiteral("„Фокус“ е достъпен");
    case AskBeforeHardTask: return QStringLiteral("преди трудна задача (ниво над 1) се пита дали ученикът ще се справи");
    case TasksBySolution: return QStringLiteral("списъкът със задачите по вид решение е достъпен");
    case Scrambled: return QStringLiteral("текстовете на задачите са кодирани (урокът не ги съдържа кодирани: оставете 0)");
    default: return {};
  }
}

Group group(int n) {
  switch (n) {
    case Material:
    case ExtraMaterial:
    case Focus:
    case Appearance: return Group::Material;
    case TaskList:
    case NoProgramCheck:
    case Hint:
    case TasksByLevel:
    case SaveAnswerOnly:
    case MoreTasks:
    case SaveConditionAndAnswer:
    case AskBeforeHardTask:
    case TasksBySolution:
    case Scrambled: return Group::Tasks;
    case Dictionary: return Group::Dictionary;
    case PointStrip:
    case WorkbenchAfterEachPoint:
    case PlanOpenDuringPoint:
    case ResumePoint:
    case PlanStrip: return Group::Timing;
    case InformationSecond:
    case InformationThird:
    case InformationFourth:
    case InformationLast: return Group::Information;
    case AnswersReport: return Group::Report;
    default: return Group::Unused;
  }
}

QString groupName(Group g) {
  switch (g) {
    case Group::Material: return QStringLiteral("Учебен материал");
    case Group::Tasks: return QStringLiteral("Задачи");
    case Group::Dictionary: return QStringLiteral("Речник");
    case Group::Timing: return QStringLiteral("Време и ленти");
    case Group::Information: return QStringLiteral("Информация за урока");
    case Group::Report: return QStringLiteral("Отчет");
    case Group::Unused: break;
  }
  return {};
}

}  // namespace flag
