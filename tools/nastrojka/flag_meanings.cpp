#include "profile.h"

namespace nastrojka {

QString flagMeaning(int n) {
  switch (n) {
    case 1: return QStringLiteral("списъкът със задачи е достъпен от началото (при 0 се отключва след първия запис)");
    case 4: return QStringLiteral("речникът е достъпен");
    case 5: return QStringLiteral("упътването към задача се показва след времето за упътване");
    case 7: return QStringLiteral("менюто „Цвят/шрифт“ е достъпно");
    case 8: return QStringLiteral("списъкът със задачите по сложност е достъпен");
    case 9: return QStringLiteral("„Допълнителен материал“ е достъпен");
    case 10: return QStringLiteral("учебният материал (планът на урока) е достъпен");
    case 11: return QStringLiteral("„Запис само решение“ е достъпен");
    case 12: return QStringLiteral("при изход се записва отчет с отговорите");
    case 13: return QStringLiteral("лентата с оставащото време за точка се показва");
    case 14: return QStringLiteral("„Допълнително“ (всички задачи) е достъпно");
    case 15: return QStringLiteral("„Запис условие+решение“ се показва");
    case 16: return QStringLiteral("„Задачи/Речник“ се отключва след всяка прегледана точка");
    case 17: return QStringLiteral("планът остава достъпен, докато тече времето на точка");
    case 18: return QStringLiteral("времето на недовършена точка продължава оттам, докъдето е стигнало");
    case 19: return QStringLiteral("лентата за напредъка по плана се показва; отключва „Държавни образователни изисквания“ и „Цел на урока“");
    case 20: return QStringLiteral("отключва „Продължителност на урока“ и „Междупредметни връзки“");
    case 21: return QStringLiteral("отключва „Цел на урока“ и „Вътрешно предметни връзки“");
    case 22: return QStringLiteral("отключва „Междупредметни връзки“ и „Необходими пособия“");
    case 23: return QStringLiteral("отключва „Вътрешно предметни връзки“ и „Ход на урока“");
    case 24: return QStringLiteral("„Фокус“ е достъпен");
    case 25: return QStringLiteral("преди трудна задача (ниво над 1) се пита дали ученикът ще се справи");
    case 26: return QStringLiteral("списъкът със задачите по вид решение е достъпен");
    case 31: return QStringLiteral("текстовете на задачите са кодирани (урокът не ги съдържа кодирани: оставете 0)");
    default: return {};
  }
}

}  // namespace nastrojka
