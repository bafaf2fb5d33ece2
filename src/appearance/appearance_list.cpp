#include "appearance/appearance_list.h"

namespace appearance {

ItemList initialList() {
  return ItemList({
      QStringLiteral("всичко това е за управление на цветове"),
      QStringLiteral("Times New Roman"), QStringLiteral("12"),
      QStringLiteral("128"), QStringLiteral("128"), QStringLiteral("0"), QStringLiteral("0"),
      QStringLiteral("32768"), QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("0"),
      QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0"),
      QStringLiteral("192"), QStringLiteral("192"), QStringLiteral("0"), QStringLiteral("0"),
  });
}

}  // namespace appearance
