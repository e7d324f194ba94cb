#pragma once

// The settings catalogue as text, so that the exchange tool lists the
// settings without making the wizard's pages: the build writes the text of
// every model once from the pages (CatalogueGenerator.cpp), the tool reads it
// back. Both need Qt Core only.
//
// The text has three kinds of lines, fields separated by tabs, tabs, line
// breaks and backslashes in a field escaped as \t, \n and \\:
//   C <value> <text> <value> <text> ...  a list's choices
//   E <page> <label> <selector> <purpose> <table> <row> <field> <type> <kind> <choices>
//                                         an entry; choices is a C line's number or -1
//   E ... <choices> <minimum> <maximum> <whole> <max length>
//                                         an entry with limits: a number's bounds
//                                         (empty for none), 1 for whole numbers
//                                         only, a text's longest length (empty)
//   M <model> <entry> <entry> ...          a model's entries by number, in order
// C and E lines are numbered from 0 in their order of appearance; models are
// the low 8 bits, which alone the pages look at.

#include "settings/CatalogueEntry.h"

#include <QList>
#include <QString>

#include <functional>

using namespace ecr;

// The text of the catalogues of models 0 to 255, each as catalogueOf gives it.
QString
CatalogueTextOfEveryModel(const std::function<QList<CatalogueEntry>(int model)>& catalogueOf);

// The catalogue of model read from text; empty when the text lacks it.
QList<CatalogueEntry> CatalogueFromText(const QString& text, int model);

// The catalogue of model as the build wrote it.
QList<CatalogueEntry> BuiltSettingsCatalogue(int model);
