/*
 * Holds the program's one language object, built on the first call.
 */
#include "qc/language.h"

TQcLanguage& QcLanguage() {
  static TQcLanguage language;
  return language;
}
