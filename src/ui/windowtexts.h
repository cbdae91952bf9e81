// The texts the windows share: buttons, the captions of the small dialogs, the labels of the
// forms that have no request texts of their own. The session fills them in its language
// (windowTexts in dialogs/captions.h) and hands them to the window at the start and after every
// command, so a language switch reaches every window opened afterwards. UTF-8, "&" accelerators.
#pragma once

#include <string>

namespace velk {

struct WindowTexts {
  std::string ok = "OK";
  std::string cancel = "Abbrechen";
  std::string yes = "&Ja";
  std::string no = "&Nein";
  std::string choice = "Auswahl";  // caption of the choice dialogs, box of the yes/no dialog
  std::string input = "Eingabe";   // caption of the yes/no dialog
  std::string help = "&Hilfe";
  std::string helpText = "&Hilfetext";
  std::string helpImage = "Hilfe&bild";
  std::string helpImages = "Hilfebil&der";
  std::string close = "&Schließen";
  std::string calculate = "&Berechnen";
  // The message explanation.
  std::string errorMessage = "Fehlermeldung";
  std::string cause = "Ursache";
  std::string remedy = "Abhilfe";
  // The installation angle, the change entry, the drawing information, the linked documents.
  std::string installationAngle = "Einbauwinkel delta";
  std::string date = "Datum";
  std::string name = "Name";
  std::string editor = "Bearbeiter";
  std::string description = "Beschreibung";
  std::string replaces = "Ersatz für";
  std::string replacedBy = "Ersetzt durch";
  std::string document = "Dokument";  // " Dokument 1 "
  std::string program = "Programm";
  std::string file = "Datei";
  // The text windows' menus.
  std::string menuFile = "&Datei";
  std::string menuEdit = "&Bearbeiten";
  std::string print = "&Drucken...";
  std::string exportNotepad = "Export &Notepad";
  std::string exit = "&Beenden";
  std::string selectAll = "Alles aus&wählen";
  std::string copy = "&Kopieren";
  // The help image list's edits.
  std::string imageNew = "&Neu";
  std::string imageChange = "&Ändern";
  std::string imageInsert = "&Einfügen";
  std::string imageDelete = "&Löschen";
  // The plot program's form.
  std::string plotOutputFormat = "Ausgabeformat";
  std::string plotInterface = "Ausgabeschnittstelle";
  std::string plotSerial = "seriell";
  std::string plotParallel = "parallel";
  std::string plotFile = "Datei";
  std::string plotFitScale = "Maßstab anpassen ?";
  std::string plotRotate = "Plot um 90 Grad drehen ?";
  std::string plotFolder = "PLOTRIX Programmverzeichnis";
  std::string plotScale = "Maßstab";
  std::string plotOffsetX = "Nullpunktverschiebung in x-Richtung";
  std::string plotOffsetY = "Nullpunktverschiebung in y-Richtung";
  std::string plotTextWidth = "Textbreitenfaktor";
  std::string plotPsFont = "Postscript-Zeichensatz";
  // Printing and pictures.
  std::string noPrinterPdf = "Kein Drucker vorhanden - PDF-Datei";
  std::string printToPdf = "Drucken in PDF-Datei";
  std::string notPainted = "die Zeichnung konnte nicht gezeichnet werden";
};

}  // namespace velk
