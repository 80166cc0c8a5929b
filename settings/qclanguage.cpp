/*
 * Holds the program's single language object, built on first use.
 */
#include "settings/qclanguage.h"

TQcLanguage& QcLanguage() {
  static TQcLanguage language;
  return language;
}
