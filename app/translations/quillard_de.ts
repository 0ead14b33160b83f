<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Quillard</source>
        <translation>Über Quillard</translation>
    </message>
    <message>
        <source>The cover page designer of the Tarn fax server.</source>
        <translation>Der Deckblatt-Designer des Tarn-Faxservers.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CComponentAspectRatio</name>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>&amp;Lock aspect ratio</source>
        <translation>Seitenverhältnis &amp;sperren</translation>
    </message>
    <message>
        <source>Reset to original size</source>
        <translation>Auf Originalgröße zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CComponentFontPage</name>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schrift:</translation>
    </message>
    <message>
        <source>St&amp;yle:</source>
        <translation>Sc&amp;hnitt:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Text ali&amp;gnment:</source>
        <translation>Text&amp;ausrichtung:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>CComponentPosSizePage</name>
    <message>
        <source>Position, Size and Text</source>
        <translation>Position, Größe und Text</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>T&amp;op:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
</context>
<context>
    <name>CCoverFaxCheck</name>
    <message>
        <source>Label &quot;%1&quot;</source>
        <translation>Beschriftung „%1“</translation>
    </message>
    <message>
        <source>Background image %1</source>
        <translation>Hintergrundbild %1</translation>
    </message>
    <message>
        <source>Image %1</source>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>lies in the margin the printer cannot reach</source>
        <translation>liegt im Rand, den der Drucker nicht erreicht</translation>
    </message>
    <message>
        <source>text of %1 points is smaller than %2 points</source>
        <translation>Text mit %1 Punkt ist kleiner als %2 Punkt</translation>
    </message>
    <message>
        <source>a long value (%1 characters) does not fit the box</source>
        <translation>ein langer Wert (%1 Zeichen) passt nicht in das Feld</translation>
    </message>
    <message>
        <source>more than 90 % of the image is black</source>
        <translation>mehr als 90 % des Bildes sind schwarz</translation>
    </message>
    <message>
        <source>more than 90 % of the image is white</source>
        <translation>mehr als 90 % des Bildes sind weiß</translation>
    </message>
    <message>
        <source>has lines thinner than one scan line at 98 lines per inch</source>
        <translation>hat Linien, die dünner sind als eine Abtastzeile bei 98 Zeilen pro Zoll</translation>
    </message>
    <message>
        <source>overlaps %1</source>
        <translation>überdeckt %1</translation>
    </message>
</context>
<context>
    <name>CCoverOptionsDlg</name>
    <message>
        <source>Cover Page Options</source>
        <translation>Deckblattoptionen</translation>
    </message>
    <message>
        <source>Cover page options</source>
        <translation>Deckblattoptionen</translation>
    </message>
    <message>
        <source>&amp;Open template cover page</source>
        <translation>&amp;Vorlagen-Deckblatt öffnen</translation>
    </message>
    <message>
        <source>O&amp;pen an existing cover page</source>
        <translation>&amp;Ein vorhandenes Deckblatt öffnen</translation>
    </message>
    <message>
        <source>&amp;Create a new cover page</source>
        <translation>&amp;Neues Deckblatt anlegen</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show this again</source>
        <translation>&amp;Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCoverPictureFile</name>
    <message>
        <source>not a supported image type</source>
        <translation>kein unterstütztes Bildformat</translation>
    </message>
</context>
<context>
    <name>CEditCommands</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>CEmfPlayer</name>
    <message>
        <source>file is larger than %1 bytes</source>
        <translation>die Datei ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>not an enhanced metafile</source>
        <translation>keine Enhanced-Metafile-Datei</translation>
    </message>
    <message>
        <source>damaged metafile header</source>
        <translation>beschädigter Metafile-Kopf</translation>
    </message>
    <message>
        <source>damaged record at offset %1</source>
        <translation>beschädigter Datensatz bei Offset %1</translation>
    </message>
    <message>
        <source>header coordinate out of range at offset %1</source>
        <translation>Koordinate im Kopf außerhalb des Bereichs bei Offset %1</translation>
    </message>
</context>
<context>
    <name>CFaxCheckDock</name>
    <message>
        <source>&amp;Check for Fax (%1)</source>
        <translation>Auf &amp;Faxtauglichkeit prüfen (%1)</translation>
    </message>
</context>
<context>
    <name>CGridDlg</name>
    <message>
        <source>Grid Properties</source>
        <translation>Rastereigenschaften</translation>
    </message>
    <message>
        <source>&amp;Grid visible</source>
        <translation>&amp;Raster sichtbar</translation>
    </message>
    <message>
        <source>&amp;Snap to grid</source>
        <translation>Am Raster &amp;ausrichten</translation>
    </message>
    <message>
        <source>&amp;Horizontal:</source>
        <translation>&amp;Horizontal:</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Vertikal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Grid spacing must be between %1 and %2 %3</source>
        <translation>Der Rasterabstand muss zwischen %1 und %2 %3 liegen</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Zoom: double-click to choose a magnification</source>
        <translation>Zoom: Doppelklick wählt einen Vergrößerungsfaktor</translation>
    </message>
    <message>
        <source>More Buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
</context>
<context>
    <name>CMyPreviewView</name>
    <message>
        <source>Cover Page Preview</source>
        <translation>Deckblattvorschau</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>CNewFromTemplateDlg</name>
    <message>
        <source>New From Template</source>
        <translation>Neu aus Vorlage</translation>
    </message>
    <message>
        <source>&amp;Start the new cover page from:</source>
        <translation>Das neue Deckblatt &amp;beginnt mit:</translation>
    </message>
    <message>
        <source>Cover pages to start from</source>
        <translation>Deckblätter als Vorlage</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
</context>
<context>
    <name>CODCommand</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Distribute</source>
        <translation>Verteilen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Größe zurücksetzen</translation>
    </message>
    <message>
        <source>Command %1</source>
        <translation>Befehl %1</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Position and Size</source>
        <translation>Position und Größe</translation>
    </message>
    <message>
        <source>Text Alignment</source>
        <translation>Textausrichtung</translation>
    </message>
</context>
<context>
    <name>CODViewportAccessible</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>%1 at %2 from the left, %3 from the top, %4 × %5</source>
        <translation>%1, %2 vom linken Rand, %3 vom oberen Rand, %4 × %5</translation>
    </message>
</context>
<context>
    <name>COpenCoverDlg</name>
    <message>
        <source>Open Cover Page</source>
        <translation>Deckblatt öffnen</translation>
    </message>
    <message>
        <source>&amp;Local</source>
        <translation>&amp;Lokal</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Server</translation>
    </message>
    <message>
        <source>Cover Page</source>
        <translation>Deckblatt</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Usr</source>
        <translation>Ben</translation>
    </message>
    <message>
        <source>Sys</source>
        <translation>Sys</translation>
    </message>
    <message>
        <source>Svr</source>
        <translation>Svr</translation>
    </message>
    <message>
        <source>Cover pages</source>
        <translation>Deckblätter</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>CPageSizeDlg</name>
    <message>
        <source>Page Size</source>
        <translation>Seitengröße</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>CPicturePreparationDlg</name>
    <message>
        <source>Prepare Picture</source>
        <translation>Bild vorbereiten</translation>
    </message>
    <message>
        <source>The picture as it will be on the page, in black and white:</source>
        <translation>Das Bild, wie es auf der Seite stehen wird, in Schwarzweiß:</translation>
    </message>
    <message>
        <source>Black and white by</source>
        <translation>Schwarzweiß durch</translation>
    </message>
    <message>
        <source>&amp;Threshold: everything not near white is black (line art, logos)</source>
        <translation>&amp;Schwellenwert: alles, was nicht fast weiß ist, wird schwarz (Strichzeichnungen, Logos)</translation>
    </message>
    <message>
        <source>&amp;Dithering: shades as dots of black (photographs)</source>
        <translation>&amp;Rasterung: Graustufen als schwarze Punkte (Fotos)</translation>
    </message>
    <message>
        <source>&amp;Lightness from which a pixel is white:</source>
        <translation>&amp;Helligkeit, ab der ein Pixel weiß ist:</translation>
    </message>
    <message>
        <source>128</source>
        <translation>128</translation>
    </message>
    <message>
        <source>&amp;Invert (a negative scan)</source>
        <translation>&amp;Umkehren (ein Negativ-Scan)</translation>
    </message>
    <message>
        <source>On the page: %1 × %2 %3</source>
        <translation>Auf der Seite: %1 × %2 %3</translation>
    </message>
</context>
<context>
    <name>CSaveCoverDlg</name>
    <message>
        <source>Save Cover Page</source>
        <translation>Deckblatt speichern</translation>
    </message>
    <message>
        <source>Enter a name for the cover page without any extension.  The cover page description is optional.</source>
        <translation>Geben Sie einen Namen für das Deckblatt ohne Endung ein.  Die Beschreibung des Deckblatts ist freiwillig.</translation>
    </message>
    <message>
        <source>Cover page name:</source>
        <translation>Name des Deckblatts:</translation>
    </message>
    <message>
        <source>Cover page description:</source>
        <translation>Beschreibung des Deckblatts:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>CTagCatalogue</name>
    <message>
        <source>Unknown Field Type</source>
        <translation>Unbekannter Feldtyp</translation>
    </message>
    <message>
        <source>System Info Field</source>
        <translation>Systeminformationsfeld</translation>
    </message>
    <message>
        <source>Regular Field</source>
        <translation>Normales Feld</translation>
    </message>
    <message>
        <source>Text Field</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>User Defined Field</source>
        <translation>Benutzerdefiniertes Feld</translation>
    </message>
    <message>
        <source>User Information Field</source>
        <translation>Benutzerinformationsfeld</translation>
    </message>
</context>
<context>
    <name>CUpDown</name>
    <message>
        <source>Up</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Verringern</translation>
    </message>
</context>
<context>
    <name>CUserDefaultGridPropPage</name>
    <message>
        <source>Grid Properties</source>
        <translation>Rastereigenschaften</translation>
    </message>
    <message>
        <source>&amp;Grid visible</source>
        <translation>&amp;Raster sichtbar</translation>
    </message>
    <message>
        <source>&amp;Snap to grid</source>
        <translation>Am Raster &amp;ausrichten</translation>
    </message>
    <message>
        <source>&amp;Horizontal:</source>
        <translation>&amp;Horizontal:</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Vertikal</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
</context>
<context>
    <name>CUserDefaultPropPage</name>
    <message>
        <source>User Defaults</source>
        <translation>Benutzervorgaben</translation>
    </message>
    <message>
        <source>&amp;Default text box length:</source>
        <translation>&amp;Vorgegebene Länge eines Textfelds:</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Text attachment options</source>
        <translation>Optionen für Beschriftungen</translation>
    </message>
    <message>
        <source>&amp;Separate</source>
        <translation>&amp;Getrennt</translation>
    </message>
    <message>
        <source>&amp;Prepend text field to data field</source>
        <translation>&amp;Textfeld vor das Datenfeld setzen</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>&amp;Letter</source>
        <translation>&amp;Letter</translation>
    </message>
    <message>
        <source>L&amp;egal</source>
        <translation>L&amp;egal</translation>
    </message>
    <message>
        <source>&amp;A4</source>
        <translation>&amp;A4</translation>
    </message>
</context>
<context>
    <name>CZoomDlg</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom to</source>
        <translation>Zoomen auf</translation>
    </message>
    <message>
        <source>&amp;200%</source>
        <translation>&amp;200 %</translation>
    </message>
    <message>
        <source>&amp;100%</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>&amp;75%</source>
        <translation>&amp;75 %</translation>
    </message>
    <message>
        <source>Zoom to &amp;height</source>
        <translation>Auf &amp;Höhe einpassen</translation>
    </message>
    <message>
        <source>Zoom to &amp;width</source>
        <translation>Auf &amp;Breite einpassen</translation>
    </message>
    <message>
        <source>Custom %</source>
        <translation>Eigener Wert in %</translation>
    </message>
    <message>
        <source>P&amp;ercent:</source>
        <translation>&amp;Prozent:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>CanvasMessages</name>
    <message>
        <source>You must select a supported image type.</source>
        <translation>Sie müssen ein unterstütztes Bildformat wählen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2. Pictures can be TIFF, JPEG, PNG, GIF, WebP, BMP, PCX, Targa or PNM files, or enhanced metafiles (EMF)%3.</source>
        <translation>„%1“ ist %2. Bilder können TIFF-, JPEG-, PNG-, GIF-, WebP-, BMP-, PCX-, Targa- oder PNM-Dateien oder Enhanced Metafiles (EMF) sein%3.</translation>
    </message>
    <message>
        <source>; a background can also be a PDF or SVG letterhead</source>
        <translation>; ein Hintergrund kann auch ein Briefkopf als PDF oder SVG sein</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be inserted: %2.</source>
        <translation>Das Bild „%1“ kann nicht eingefügt werden: %2.</translation>
    </message>
    <message>
        <source>The letterhead &quot;%1&quot; shows no pictures from elsewhere; left out: %2.</source>
        <translation>Der Briefkopf „%1“ zeigt keine Bilder von anderswo; weggelassen: %2.</translation>
    </message>
    <message>
        <source>Drawing the letterhead...</source>
        <translation>Der Briefkopf wird gezeichnet...</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not put on the page. %2</source>
        <translation>„%1“ wurde nicht auf die Seite gesetzt. %2</translation>
    </message>
    <message>
        <source>Image Files (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx *.tga *.pbm *.pgm *.ppm *.pnm *.emf);;TIFF Files (*.tif *.tiff);;JPEG Files (*.jpg *.jpeg *.jpe);;PNG Files (*.png);;GIF Files (*.gif);;WebP Files (*.webp);;Windows Bitmaps (*.bmp);;PCX Files (*.pcx);;Targa Files (*.tga);;PNM Files (*.pbm *.pgm *.ppm *.pnm);;Enhanced Metafiles (*.emf);;All Files (*)</source>
        <translation>Bilddateien (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx *.tga *.pbm *.pgm *.ppm *.pnm *.emf);;TIFF-Dateien (*.tif *.tiff);;JPEG-Dateien (*.jpg *.jpeg *.jpe);;PNG-Dateien (*.png);;GIF-Dateien (*.gif);;WebP-Dateien (*.webp);;Windows-Bitmaps (*.bmp);;PCX-Dateien (*.pcx);;Targa-Dateien (*.tga);;PNM-Dateien (*.pbm *.pgm *.ppm *.pnm);;Enhanced Metafiles (*.emf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Image Files (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx *.tga *.pbm *.pgm *.ppm *.pnm *.emf *.pdf *.svg);;Letterheads (*.pdf *.svg);;TIFF Files (*.tif *.tiff);;JPEG Files (*.jpg *.jpeg *.jpe);;PNG Files (*.png);;GIF Files (*.gif);;WebP Files (*.webp);;Windows Bitmaps (*.bmp);;PCX Files (*.pcx);;Targa Files (*.tga);;PNM Files (*.pbm *.pgm *.ppm *.pnm);;Enhanced Metafiles (*.emf);;All Files (*)</source>
        <translation>Bilddateien (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx *.tga *.pbm *.pgm *.ppm *.pnm *.emf *.pdf *.svg);;Briefköpfe (*.pdf *.svg);;TIFF-Dateien (*.tif *.tiff);;JPEG-Dateien (*.jpg *.jpeg *.jpe);;PNG-Dateien (*.png);;GIF-Dateien (*.gif);;WebP-Dateien (*.webp);;Windows-Bitmaps (*.bmp);;PCX-Dateien (*.pcx);;Targa-Dateien (*.tga);;PNM-Dateien (*.pbm *.pgm *.ppm *.pnm);;Enhanced Metafiles (*.emf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
</context>
<context>
    <name>CodePage</name>
    <message>
        <source>The character %1 cannot be used: cover pages and the fax server hold only the characters of the Western European (Windows-1252) code page.</source>
        <translation>Das Zeichen %1 kann nicht verwendet werden: Deckblätter und der Faxserver kennen nur die Zeichen der westeuropäischen Codepage (Windows-1252).</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument anlegen
Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Open &amp;Template</source>
        <translation>&amp;Vorlage öffnen</translation>
    </message>
    <message>
        <source>Open the template cover page
Open Template</source>
        <translation>Das Vorlagen-Deckblatt öffnen
Vorlage öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Sav&amp;e On Server</source>
        <translation>Auf Server s&amp;peichern</translation>
    </message>
    <message>
        <source>Save the cover page on the fax server
Save On Server</source>
        <translation>Das Deckblatt auf dem Faxserver speichern
Auf Server speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Cover Page Preview...</source>
        <translation>&amp;Deckblattvorschau...</translation>
    </message>
    <message>
        <source>Show the cover page as the fax server fills it in
Cover Page Preview</source>
        <translation>Das Deckblatt so zeigen, wie der Faxserver es ausfüllt
Deckblattvorschau</translation>
    </message>
    <message>
        <source>Preview With &amp;Long Values...</source>
        <translation>Vorschau mit &amp;langen Werten...</translation>
    </message>
    <message>
        <source>Show the cover page with the longest value each field usually takes, outlining the fields it overflows
Preview With Long Values</source>
        <translation>Das Deckblatt mit dem längsten üblichen Wert jedes Felds zeigen und die Felder umranden, die er sprengt
Vorschau mit langen Werten</translation>
    </message>
    <message>
        <source>&amp;Page Size...</source>
        <translation>S&amp;eitengröße...</translation>
    </message>
    <message>
        <source>Choose the paper size of the cover page
Page Size</source>
        <translation>Das Papierformat des Deckblatts wählen
Seitengröße</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>&amp;Delete Cover Page...</source>
        <translation>De&amp;ckblatt löschen...</translation>
    </message>
    <message>
        <source>Deletes the current cover page
Delete a cover page</source>
        <translation>Löscht das aktuelle Deckblatt
Ein Deckblatt löschen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save the cover page
Exit</source>
        <translation>Das Programm beenden; fragt, ob das Deckblatt gespeichert werden soll
Beenden</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>D&amp;rucken...</translation>
    </message>
    <message>
        <source>Print the cover page as it is drawn
Print</source>
        <translation>Das Deckblatt so drucken, wie es gezeichnet ist
Drucken</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Die zuvor rückgängig gemachte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen
Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>L&amp;öschen</translation>
    </message>
    <message>
        <source>Erase the selection
Delete</source>
        <translation>Die Auswahl löschen
Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alle&amp;s auswählen</translation>
    </message>
    <message>
        <source>Select every component on the page
Select All</source>
        <translation>Alle Elemente der Seite auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>Select &amp;None</source>
        <translation>Auswahl au&amp;fheben</translation>
    </message>
    <message>
        <source>Clear the selection
Select None</source>
        <translation>Die Auswahl aufheben
Auswahl aufheben</translation>
    </message>
    <message>
        <source>Propertie&amp;s...</source>
        <translation>E&amp;igenschaften...</translation>
    </message>
    <message>
        <source>Change the text, font or picture of the selected components
Properties</source>
        <translation>Text, Schrift oder Bild der ausgewählten Elemente ändern
Eigenschaften</translation>
    </message>
    <message>
        <source>User P&amp;references...</source>
        <translation>Be&amp;nutzereinstellungen...</translation>
    </message>
    <message>
        <source>Change the defaults for new labels, fields and pages
User Preferences</source>
        <translation>Die Vorgaben für neue Beschriftungen, Felder und Seiten ändern
Benutzereinstellungen</translation>
    </message>
    <message>
        <source>De&amp;fault Properties...</source>
        <translation>&amp;Standardeigenschaften...</translation>
    </message>
    <message>
        <source>Change the properties of new components
Default Properties</source>
        <translation>Die Eigenschaften neuer Elemente ändern
Standardeigenschaften</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbars, the status bar and the list bar
Toggle Toolbar</source>
        <translation>Die Symbolleisten, die Statusleiste und die Listenleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>S&amp;tatusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle Status Bar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Rulers</source>
        <translation>&amp;Lineale</translation>
    </message>
    <message>
        <source>Show or hide the rulers along the page
Rulers</source>
        <translation>Die Lineale an der Seite ein- oder ausblenden
Lineale</translation>
    </message>
    <message>
        <source>Page &amp;Bounds</source>
        <translation>Seitenrän&amp;der</translation>
    </message>
    <message>
        <source>Show or hide the page margins
Page Bounds</source>
        <translation>Die Seitenränder ein- oder ausblenden
Seitenränder</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Raster</translation>
    </message>
    <message>
        <source>Show or hide the grid
Grid</source>
        <translation>Das Raster ein- oder ausblenden
Raster</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>Am Raster a&amp;usrichten</translation>
    </message>
    <message>
        <source>Place and move components on grid points
Snap to Grid</source>
        <translation>Elemente auf Rasterpunkte setzen und verschieben
Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Gri&amp;d Properties...</source>
        <translation>Rastereigens&amp;chaften...</translation>
    </message>
    <message>
        <source>Set the grid spacing
Grid Properties</source>
        <translation>Den Rasterabstand festlegen
Rastereigenschaften</translation>
    </message>
    <message>
        <source>&amp;Zoom Normal</source>
        <translation>&amp;Normalgröße</translation>
    </message>
    <message>
        <source>Show the page at its actual size
Zoom Normal</source>
        <translation>Die Seite in ihrer wirklichen Größe zeigen
Normalgröße</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Show the page larger, a step at a time
Zoom In</source>
        <translation>Die Seite schrittweise größer zeigen
Vergrößern</translation>
    </message>
    <message>
        <source>Zoom O&amp;ut</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Show the page smaller, a step at a time
Zoom Out</source>
        <translation>Die Seite schrittweise kleiner zeigen
Verkleinern</translation>
    </message>
    <message>
        <source>&amp;Fit Page</source>
        <translation>&amp;Ganze Seite</translation>
    </message>
    <message>
        <source>Fit the whole page into the window
Fit Page</source>
        <translation>Die ganze Seite in das Fenster einpassen
Ganze Seite</translation>
    </message>
    <message>
        <source>Z&amp;oom...</source>
        <translation>&amp;Zoom...</translation>
    </message>
    <message>
        <source>Choose a magnification
Zoom</source>
        <translation>Einen Vergrößerungsfaktor wählen
Zoom</translation>
    </message>
    <message>
        <source>&amp;50%</source>
        <translation>&amp;50 %</translation>
    </message>
    <message>
        <source>Show the page at half its size
Zoom 50%</source>
        <translation>Die Seite in halber Größe zeigen
Zoom 50 %</translation>
    </message>
    <message>
        <source>&amp;75%</source>
        <translation>&amp;75 %</translation>
    </message>
    <message>
        <source>Show the page at three quarters of its size
Zoom 75%</source>
        <translation>Die Seite in drei Vierteln ihrer Größe zeigen
Zoom 75 %</translation>
    </message>
    <message>
        <source>&amp;100%</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>Show the page at its actual size
Zoom 100%</source>
        <translation>Die Seite in ihrer wirklichen Größe zeigen
Zoom 100 %</translation>
    </message>
    <message>
        <source>&amp;200%</source>
        <translation>&amp;200 %</translation>
    </message>
    <message>
        <source>Show the page at twice its size
Zoom 200%</source>
        <translation>Die Seite in doppelter Größe zeigen
Zoom 200 %</translation>
    </message>
    <message>
        <source>Zoom to &amp;Height</source>
        <translation>Auf &amp;Höhe einpassen</translation>
    </message>
    <message>
        <source>Fit the page&apos;s height into the window
Zoom to Height</source>
        <translation>Die Höhe der Seite in das Fenster einpassen
Auf Höhe einpassen</translation>
    </message>
    <message>
        <source>Zoom to &amp;Width</source>
        <translation>Auf &amp;Breite einpassen</translation>
    </message>
    <message>
        <source>Fit the page&apos;s width into the window
Zoom to Width</source>
        <translation>Die Breite der Seite in das Fenster einpassen
Auf Breite einpassen</translation>
    </message>
    <message>
        <source>&amp;Subject</source>
        <translation>&amp;Betreff</translation>
    </message>
    <message>
        <source>Insert the Subject field
Subject</source>
        <translation>Das Feld „Betreff“ einfügen
Betreff</translation>
    </message>
    <message>
        <source>&amp;Memo Area</source>
        <translation>&amp;Mitteilungsbereich</translation>
    </message>
    <message>
        <source>Insert the Memo Area field
Memo Area</source>
        <translation>Das Feld „Mitteilungsbereich“ einfügen
Mitteilungsbereich</translation>
    </message>
    <message>
        <source>S&amp;ignature</source>
        <translation>&amp;Unterschrift</translation>
    </message>
    <message>
        <source>Insert the Signature field
Signature</source>
        <translation>Das Feld „Unterschrift“ einfügen
Unterschrift</translation>
    </message>
    <message>
        <source>&amp;Date Sent</source>
        <translation>Sende&amp;datum</translation>
    </message>
    <message>
        <source>Insert the Date Sent field
Date Sent</source>
        <translation>Das Feld „Sendedatum“ einfügen
Sendedatum</translation>
    </message>
    <message>
        <source>&amp;Time Sent </source>
        <translation>Sende&amp;zeit </translation>
    </message>
    <message>
        <source>Insert the Time Sent field
Time Sent</source>
        <translation>Das Feld „Sendezeit“ einfügen
Sendezeit</translation>
    </message>
    <message>
        <source>T&amp;otal Pages</source>
        <translation>&amp;Seitenzahl</translation>
    </message>
    <message>
        <source>Insert the Total Pages field
Total Pages</source>
        <translation>Das Feld „Seitenzahl“ einfügen
Seitenzahl</translation>
    </message>
    <message>
        <source>&amp;Cost Code</source>
        <translation>&amp;Kostenstelle</translation>
    </message>
    <message>
        <source>Insert the Cost Code field
Cost Code</source>
        <translation>Das Feld „Kostenstelle“ einfügen
Kostenstelle</translation>
    </message>
    <message>
        <source>&amp;Applicaton Reference</source>
        <translation>&amp;Anwendungsreferenz</translation>
    </message>
    <message>
        <source>Insert the Application Reference field
Application Reference</source>
        <translation>Das Feld „Anwendungsreferenz“ einfügen
Anwendungsreferenz</translation>
    </message>
    <message>
        <source>From &amp;Name</source>
        <translation>Absender&amp;name</translation>
    </message>
    <message>
        <source>Insert the From Name field
From Name</source>
        <translation>Das Feld „Absendername“ einfügen
Absendername</translation>
    </message>
    <message>
        <source>From &amp;Company</source>
        <translation>Absender&amp;firma</translation>
    </message>
    <message>
        <source>Insert the From Company field
From Company</source>
        <translation>Das Feld „Absenderfirma“ einfügen
Absenderfirma</translation>
    </message>
    <message>
        <source>From &amp;Fax #</source>
        <translation>Absender-Fa&amp;xnummer</translation>
    </message>
    <message>
        <source>Insert the From Fax # field
From Fax #</source>
        <translation>Das Feld „Absender-Faxnummer“ einfügen
Absender-Faxnummer</translation>
    </message>
    <message>
        <source>From &amp;Voice #</source>
        <translation>Absender-&amp;Telefonnummer</translation>
    </message>
    <message>
        <source>Insert the From Voice # field
From Voice #</source>
        <translation>Das Feld „Absender-Telefonnummer“ einfügen
Absender-Telefonnummer</translation>
    </message>
    <message>
        <source>From Address &amp;1</source>
        <translation>Absenderadresse &amp;1</translation>
    </message>
    <message>
        <source>Insert the From Address 1 field
From Address 1</source>
        <translation>Das Feld „Absenderadresse 1“ einfügen
Absenderadresse 1</translation>
    </message>
    <message>
        <source>From Address &amp;2</source>
        <translation>Absenderadresse &amp;2</translation>
    </message>
    <message>
        <source>Insert the From Address 2 field
From Address 2</source>
        <translation>Das Feld „Absenderadresse 2“ einfügen
Absenderadresse 2</translation>
    </message>
    <message>
        <source>From Address &amp;3</source>
        <translation>Absenderadresse &amp;3</translation>
    </message>
    <message>
        <source>Insert the From Address 3 field
From Address 3</source>
        <translation>Das Feld „Absenderadresse 3“ einfügen
Absenderadresse 3</translation>
    </message>
    <message>
        <source>From C&amp;ountry</source>
        <translation>Absender&amp;land</translation>
    </message>
    <message>
        <source>Insert the From Country field
From Country</source>
        <translation>Das Feld „Absenderland“ einfügen
Absenderland</translation>
    </message>
    <message>
        <source>From &amp;Email</source>
        <translation>Absender-&amp;E-Mail</translation>
    </message>
    <message>
        <source>Insert the From Email field
From Email</source>
        <translation>Das Feld „Absender-E-Mail“ einfügen
Absender-E-Mail</translation>
    </message>
    <message>
        <source>To &amp;Name</source>
        <translation>Empfänger&amp;name</translation>
    </message>
    <message>
        <source>Insert the To Name field
To Name</source>
        <translation>Das Feld „Empfängername“ einfügen
Empfängername</translation>
    </message>
    <message>
        <source>To &amp;Company</source>
        <translation>Empfänger&amp;firma</translation>
    </message>
    <message>
        <source>Insert the To Company field
To Company</source>
        <translation>Das Feld „Empfängerfirma“ einfügen
Empfängerfirma</translation>
    </message>
    <message>
        <source>To &amp;Fax #</source>
        <translation>Empfänger-Fa&amp;xnummer</translation>
    </message>
    <message>
        <source>Insert the To Fax # field
To Fax #</source>
        <translation>Das Feld „Empfänger-Faxnummer“ einfügen
Empfänger-Faxnummer</translation>
    </message>
    <message>
        <source>To &amp;Voice #</source>
        <translation>Empfänger-&amp;Telefonnummer</translation>
    </message>
    <message>
        <source>Insert the To Voice # field
To Voice #</source>
        <translation>Das Feld „Empfänger-Telefonnummer“ einfügen
Empfänger-Telefonnummer</translation>
    </message>
    <message>
        <source>&amp;Company Name</source>
        <translation>&amp;Firmenname</translation>
    </message>
    <message>
        <source>Insert your company&apos;s name
Company Name</source>
        <translation>Den Namen Ihrer Firma einfügen
Firmenname</translation>
    </message>
    <message>
        <source>&amp;Fax Phone #</source>
        <translation>Fa&amp;xnummer</translation>
    </message>
    <message>
        <source>Insert your company&apos;s fax number
Fax Phone #</source>
        <translation>Die Faxnummer Ihrer Firma einfügen
Faxnummer</translation>
    </message>
    <message>
        <source>&amp;Voice Phone #</source>
        <translation>&amp;Telefonnummer</translation>
    </message>
    <message>
        <source>Insert your company&apos;s voice number
Voice Phone #</source>
        <translation>Die Telefonnummer Ihrer Firma einfügen
Telefonnummer</translation>
    </message>
    <message>
        <source>A&amp;ddress Line &amp;1</source>
        <translation>A&amp;dresszeile &amp;1</translation>
    </message>
    <message>
        <source>Insert your company&apos;s first address line
Address Line 1</source>
        <translation>Die erste Adresszeile Ihrer Firma einfügen
Adresszeile 1</translation>
    </message>
    <message>
        <source>Address Line &amp;2</source>
        <translation>Adresszeile &amp;2</translation>
    </message>
    <message>
        <source>Insert your company&apos;s second address line
Address Line 2</source>
        <translation>Die zweite Adresszeile Ihrer Firma einfügen
Adresszeile 2</translation>
    </message>
    <message>
        <source>Address Line &amp;3</source>
        <translation>Adresszeile &amp;3</translation>
    </message>
    <message>
        <source>Insert your company&apos;s third address line
Address Line 3</source>
        <translation>Die dritte Adresszeile Ihrer Firma einfügen
Adresszeile 3</translation>
    </message>
    <message>
        <source>C&amp;ountry</source>
        <translation>&amp;Land</translation>
    </message>
    <message>
        <source>Insert your company&apos;s country
Country</source>
        <translation>Das Land Ihrer Firma einfügen
Land</translation>
    </message>
    <message>
        <source>&amp;Email Address</source>
        <translation>&amp;E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Insert your company&apos;s email address
Email Address</source>
        <translation>Die E-Mail-Adresse Ihrer Firma einfügen
E-Mail-Adresse</translation>
    </message>
    <message>
        <source>User Tag &amp;1</source>
        <translation>Benutzerfeld &amp;1</translation>
    </message>
    <message>
        <source>Insert the User Tag 1 field
User Tag 1</source>
        <translation>Das Feld „Benutzerfeld 1“ einfügen
Benutzerfeld 1</translation>
    </message>
    <message>
        <source>User Tag &amp;2</source>
        <translation>Benutzerfeld &amp;2</translation>
    </message>
    <message>
        <source>Insert the User Tag 2 field
User Tag 2</source>
        <translation>Das Feld „Benutzerfeld 2“ einfügen
Benutzerfeld 2</translation>
    </message>
    <message>
        <source>User Tag &amp;3</source>
        <translation>Benutzerfeld &amp;3</translation>
    </message>
    <message>
        <source>Insert the User Tag 3 field
User Tag 3</source>
        <translation>Das Feld „Benutzerfeld 3“ einfügen
Benutzerfeld 3</translation>
    </message>
    <message>
        <source>User Tag &amp;4</source>
        <translation>Benutzerfeld &amp;4</translation>
    </message>
    <message>
        <source>Insert the User Tag 4 field
User Tag 4</source>
        <translation>Das Feld „Benutzerfeld 4“ einfügen
Benutzerfeld 4</translation>
    </message>
    <message>
        <source>&amp;Background Image...</source>
        <translation>&amp;Hintergrundbild...</translation>
    </message>
    <message>
        <source>Make a black and white picture the page&apos;s background
Background Image</source>
        <translation>Ein Schwarzweißbild zum Hintergrund der Seite machen
Hintergrundbild</translation>
    </message>
    <message>
        <source>&amp;Image...</source>
        <translation>B&amp;ild...</translation>
    </message>
    <message>
        <source>Insert a black and white picture
Image</source>
        <translation>Ein Schwarzweißbild einfügen
Bild</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Insert a text label
Text</source>
        <translation>Eine Textbeschriftung einfügen
Text</translation>
    </message>
    <message>
        <source>&amp;Remove Background Image</source>
        <translation>&amp;Hintergrundbild entfernen</translation>
    </message>
    <message>
        <source>Take the background picture off the page
Remove Background Image</source>
        <translation>Das Hintergrundbild von der Seite nehmen
Hintergrundbild entfernen</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Select and move components
Select</source>
        <translation>Elemente auswählen und verschieben
Auswählen</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>Align the top edges of the selected fields
Align Top</source>
        <translation>Die oberen Kanten der ausgewählten Felder ausrichten
Oben ausrichten</translation>
    </message>
    <message>
        <source>&amp;Horizontal</source>
        <translation>&amp;Horizontal</translation>
    </message>
    <message>
        <source>Align the middle points of the selected fields
Align Horizontal</source>
        <translation>Die Mittelpunkte der ausgewählten Felder ausrichten
Horizontal ausrichten</translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>Align the bottom edges of the selected fields
Align Bottom</source>
        <translation>Die unteren Kanten der ausgewählten Felder ausrichten
Unten ausrichten</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>Align the left edges of the selected fields
Align Left</source>
        <translation>Die linken Kanten der ausgewählten Felder ausrichten
Links ausrichten</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Vertikal</translation>
    </message>
    <message>
        <source>Align the center points of the selected fields
Align Vertical</source>
        <translation>Die Mittelpunkte der ausgewählten Felder ausrichten
Vertikal ausrichten</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>Align the right edges of the selected fields
Align Right</source>
        <translation>Die rechten Kanten der ausgewählten Felder ausrichten
Rechts ausrichten</translation>
    </message>
    <message>
        <source>&amp;End-to-End</source>
        <translation>&amp;Aneinander</translation>
    </message>
    <message>
        <source>Place the second selected field against the right edge of the first
Align End-to-End</source>
        <translation>Das zweite ausgewählte Feld an die rechte Kante des ersten setzen
Aneinander ausrichten</translation>
    </message>
    <message>
        <source>Distribute &amp;Horizontally</source>
        <translation>&amp;Horizontal verteilen</translation>
    </message>
    <message>
        <source>Make the gaps between three or more selected components equal from left to right
Distribute Horizontally</source>
        <translation>Die Abstände zwischen drei oder mehr ausgewählten Elementen von links nach rechts angleichen
Horizontal verteilen</translation>
    </message>
    <message>
        <source>Distribute &amp;Vertically</source>
        <translation>&amp;Vertikal verteilen</translation>
    </message>
    <message>
        <source>Make the gaps between three or more selected components equal from top to bottom
Distribute Vertically</source>
        <translation>Die Abstände zwischen drei oder mehr ausgewählten Elementen von oben nach unten angleichen
Vertikal verteilen</translation>
    </message>
    <message>
        <source>Make Same &amp;Width</source>
        <translation>Gleiche &amp;Breite</translation>
    </message>
    <message>
        <source>Give the selected components the width of the first selected
Make Same Width</source>
        <translation>Den ausgewählten Elementen die Breite des zuerst ausgewählten geben
Gleiche Breite</translation>
    </message>
    <message>
        <source>Make Same H&amp;eight</source>
        <translation>G&amp;leiche Höhe</translation>
    </message>
    <message>
        <source>Give the selected components the height of the first selected
Make Same Height</source>
        <translation>Den ausgewählten Elementen die Höhe des zuerst ausgewählten geben
Gleiche Höhe</translation>
    </message>
    <message>
        <source>&amp;Bring to Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Bring the selection in front of all other components
Bring to Front</source>
        <translation>Die Auswahl vor alle anderen Elemente bringen
In den Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Send to Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>Send the selection behind all other components
Send to Back</source>
        <translation>Die Auswahl hinter alle anderen Elemente stellen
In den Hintergrund</translation>
    </message>
    <message>
        <source>Bring &amp;Forward</source>
        <translation>&amp;Eine Ebene nach vorn</translation>
    </message>
    <message>
        <source>Bring the selection one step forward
Bring Forward</source>
        <translation>Die Auswahl eine Ebene nach vorn bringen
Eine Ebene nach vorn</translation>
    </message>
    <message>
        <source>Send Bac&amp;kward</source>
        <translation>Eine Ebene &amp;nach hinten</translation>
    </message>
    <message>
        <source>Send the selection one step back
Send Backward</source>
        <translation>Die Auswahl eine Ebene nach hinten stellen
Eine Ebene nach hinten</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Gruppieren</translation>
    </message>
    <message>
        <source>Join the selected components into a group
Group</source>
        <translation>Die ausgewählten Elemente zu einer Gruppe verbinden
Gruppieren</translation>
    </message>
    <message>
        <source>&amp;Ungroup</source>
        <translation>Gruppierung &amp;aufheben</translation>
    </message>
    <message>
        <source>Split the selected groups
Ungroup</source>
        <translation>Die ausgewählten Gruppen auflösen
Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Nudge &amp;Up</source>
        <translation>Nach &amp;oben schieben</translation>
    </message>
    <message>
        <source>Move the selection up a little
Nudge Up</source>
        <translation>Die Auswahl ein wenig nach oben schieben
Nach oben schieben</translation>
    </message>
    <message>
        <source>Nudge &amp;Down</source>
        <translation>Nach &amp;unten schieben</translation>
    </message>
    <message>
        <source>Move the selection down a little
Nudge Down</source>
        <translation>Die Auswahl ein wenig nach unten schieben
Nach unten schieben</translation>
    </message>
    <message>
        <source>Nudge &amp;Left</source>
        <translation>Nach &amp;links schieben</translation>
    </message>
    <message>
        <source>Move the selection left a little
Nudge Left</source>
        <translation>Die Auswahl ein wenig nach links schieben
Nach links schieben</translation>
    </message>
    <message>
        <source>Nudge &amp;Right</source>
        <translation>Nach &amp;rechts schieben</translation>
    </message>
    <message>
        <source>Move the selection right a little
Nudge Right</source>
        <translation>Die Auswahl ein wenig nach rechts schieben
Nach rechts schieben</translation>
    </message>
    <message>
        <source>&amp;Connect...</source>
        <translation>&amp;Verbinden...</translation>
    </message>
    <message>
        <source>Log in to a fax server under a user ID
Connect</source>
        <translation>Unter einer Benutzerkennung bei einem Faxserver anmelden
Verbinden</translation>
    </message>
    <message>
        <source>&amp;Check for Fax</source>
        <translation>Auf &amp;Faxtauglichkeit prüfen</translation>
    </message>
    <message>
        <source>List what on the cover page will not survive a fax
Check for Fax</source>
        <translation>Auflisten, was auf dem Deckblatt ein Fax nicht übersteht
Auf Faxtauglichkeit prüfen</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>List Help topics
Help Topics</source>
        <translation>Die Hilfethemen auflisten
Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Quillard</source>
        <translation>&amp;Über Quillard</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Display help for current task or command
Help</source>
        <translation>Hilfe zur aktuellen Aufgabe oder zum aktuellen Befehl anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows
Help</source>
        <translation>Hilfe zu angeklickten Schaltflächen, Menüs und Fenstern anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorigen Fensterbereich zurückwechseln
Voriger Bereich</translation>
    </message>
    <message>
        <source>Large Icon</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Show the tags as large icons
Large Icon</source>
        <translation>Die Felder als große Symbole zeigen
Große Symbole</translation>
    </message>
    <message>
        <source>Small Icon</source>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>Show the tags as small icons
Small Icon</source>
        <translation>Die Felder als kleine Symbole zeigen
Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;Order</source>
        <translation>&amp;Reihenfolge</translation>
    </message>
    <message>
        <source>&amp;Grouping</source>
        <translation>&amp;Gruppierung</translation>
    </message>
    <message>
        <source>&amp;Nudge</source>
        <translation>&amp;Schieben</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>A&amp;usrichten</translation>
    </message>
    <message>
        <source>Align &amp;Vertical</source>
        <translation>&amp;Vertikal ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Horizontal</source>
        <translation>&amp;Horizontal ausrichten</translation>
    </message>
    <message>
        <source>Align End-To-End</source>
        <translation>Aneinander ausrichten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;General Tags</source>
        <translation>&amp;Allgemeine Felder</translation>
    </message>
    <message>
        <source>&amp;Sender Tags</source>
        <translation>Ab&amp;senderfelder</translation>
    </message>
    <message>
        <source>&amp;Recipient Tags</source>
        <translation>&amp;Empfängerfelder</translation>
    </message>
    <message>
        <source>&amp;Company Tags</source>
        <translation>&amp;Firmenfelder</translation>
    </message>
    <message>
        <source>&amp;User Defined Tags</source>
        <translation>&amp;Benutzerdefinierte Felder</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Se&amp;rver</source>
        <translation>Se&amp;rver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Add Background &amp;Image...</source>
        <translation>Hintergrund&amp;bild hinzufügen...</translation>
    </message>
    <message>
        <source>Page &amp;Size...</source>
        <translation>Sei&amp;tengröße...</translation>
    </message>
    <message>
        <source>&amp;Inches</source>
        <translation>&amp;Zoll</translation>
    </message>
    <message>
        <source>Measure the rulers and every length in inches
Inches</source>
        <translation>Lineale und alle Längen in Zoll messen
Zoll</translation>
    </message>
    <message>
        <source>&amp;Centimetres</source>
        <translation>Zen&amp;timeter</translation>
    </message>
    <message>
        <source>Measure the rulers and every length in centimetres
Centimetres</source>
        <translation>Lineale und alle Längen in Zentimetern messen
Zentimeter</translation>
    </message>
    <message>
        <source>&amp;Millimetres</source>
        <translation>&amp;Millimeter</translation>
    </message>
    <message>
        <source>Measure the rulers and every length in millimetres
Millimetres</source>
        <translation>Lineale und alle Längen in Millimetern messen
Millimeter</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>Einhe&amp;iten</translation>
    </message>
    <message>
        <source>New &amp;From Template...</source>
        <translation>Neu aus Vorla&amp;ge...</translation>
    </message>
    <message>
        <source>Start a new cover page from one of the pages shipped with the designer
New From Template</source>
        <translation>Ein neues Deckblatt aus einem der mitgelieferten Deckblätter beginnen
Neu aus Vorlage</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Linksbündig</translation>
    </message>
    <message>
        <source>Set the text of the selected labels and fields against the left edge of their boxes
Align Text Left</source>
        <translation>Den Text der ausgewählten Beschriftungen und Felder an den linken Rand ihres Rahmens setzen
Text linksbündig</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Center the text of the selected labels and fields in their boxes
Center Text</source>
        <translation>Den Text der ausgewählten Beschriftungen und Felder in ihrem Rahmen zentrieren
Text zentrieren</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>&amp;Rechtsbündig</translation>
    </message>
    <message>
        <source>Set the text of the selected labels and fields against the right edge of their boxes
Align Text Right</source>
        <translation>Den Text der ausgewählten Beschriftungen und Felder an den rechten Rand ihres Rahmens setzen
Text rechtsbündig</translation>
    </message>
    <message>
        <source>&amp;Text Alignment</source>
        <translation>&amp;Textausrichtung</translation>
    </message>
</context>
<context>
    <name>CoverFiles</name>
    <message>
        <source>Please give the cover page a name.</source>
        <translation>Bitte geben Sie dem Deckblatt einen Namen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a cover page name.</source>
        <translation>„%1“ kann nicht als Name eines Deckblatts verwendet werden.</translation>
    </message>
    <message>
        <source>The cover page name &quot;%1&quot; is too long: at most %2 characters.</source>
        <translation>Der Deckblattname „%1“ ist zu lang: höchstens %2 Zeichen.</translation>
    </message>
    <message>
        <source>A cover page name cannot hold &quot;/&quot;, &quot;\&quot; or control characters.</source>
        <translation>Ein Deckblattname darf weder „/“ noch „\“ noch Steuerzeichen enthalten.</translation>
    </message>
</context>
<context>
    <name>CoverLetterhead</name>
    <message>
        <source>drawing it takes longer than %1 seconds</source>
        <translation>das Zeichnen dauert länger als %1 Sekunden</translation>
    </message>
    <message>
        <source>drawing it needs more than %1 MiB of memory</source>
        <translation>das Zeichnen braucht mehr als %1 MiB Speicher</translation>
    </message>
    <message>
        <source>the PDF is protected by a password</source>
        <translation>das PDF ist durch ein Kennwort geschützt</translation>
    </message>
    <message>
        <source>not a readable PDF file</source>
        <translation>keine lesbare PDF-Datei</translation>
    </message>
    <message>
        <source>the PDF has no page</source>
        <translation>das PDF hat keine Seite</translation>
    </message>
    <message>
        <source>the PDF page could not be drawn</source>
        <translation>die PDF-Seite konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>not a readable SVG file</source>
        <translation>keine lesbare SVG-Datei</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>not a PDF or SVG file</source>
        <translation>keine PDF- oder SVG-Datei</translation>
    </message>
</context>
<context>
    <name>CoverMessages</name>
    <message>
        <source>&quot;%1&quot; was not saved: its %2 is too long for a cover page.</source>
        <translation>„%1“ wurde nicht gespeichert, %2 ist für ein Deckblatt zu lang.</translation>
    </message>
    <message>
        <source>Could not load cover page.  Please verify that it belongs to the correct user.</source>
        <translation>Das Deckblatt konnte nicht geladen werden.  Bitte prüfen Sie, ob es dem richtigen Benutzer gehört.</translation>
    </message>
    <message>
        <source>Error saving file.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>Server returned error when saving cover page.</source>
        <translation>Der Server meldete beim Speichern des Deckblatts einen Fehler.</translation>
    </message>
    <message>
        <source>Error in saving cover page header info</source>
        <translation>Fehler beim Speichern der Kopfdaten des Deckblatts</translation>
    </message>
    <message>
        <source>Error in saving cover page field list</source>
        <translation>Fehler beim Speichern der Feldliste des Deckblatts</translation>
    </message>
    <message>
        <source>Error in setting image into the list</source>
        <translation>Fehler beim Eintragen des Bildes in die Liste</translation>
    </message>
    <message>
        <source>Unknown field type found</source>
        <translation>Unbekannter Feldtyp gefunden</translation>
    </message>
    <message>
        <source>Unable to load image file.</source>
        <translation>Die Bilddatei kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>An error occured when creating a text label</source>
        <translation>Beim Anlegen einer Textbeschriftung ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>An error occured when creating a field label</source>
        <translation>Beim Anlegen einer Feldbeschriftung ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>An error occured when creating an image label.</source>
        <translation>Beim Anlegen einer Bildbeschriftung ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Error encountered saving image to disk.</source>
        <translation>Fehler beim Speichern des Bildes auf der Festplatte.</translation>
    </message>
    <message>
        <source>Error in saving metafile image list</source>
        <translation>Fehler beim Speichern der Liste der Metafile-Bilder</translation>
    </message>
    <message>
        <source>Error in saving image list</source>
        <translation>Fehler beim Speichern der Bilderliste</translation>
    </message>
    <message>
        <source>Create %1.
%2: </source>
        <translation>%1 anlegen.
%2: </translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved. %2</source>
        <translation>„%1“ wurde nicht gespeichert. %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved: the tag list has no field of that name.</source>
        <translation>„%1“ wurde nicht gespeichert: Die Feldliste hat kein Feld dieses Namens.</translation>
    </message>
    <message>
        <source>%1 at %2 in, %3 in</source>
        <translation>%1 bei %2 Zoll, %3 Zoll</translation>
    </message>
    <message>
        <source>text</source>
        <translation>der Text</translation>
    </message>
    <message>
        <source>font name</source>
        <translation>der Schriftname</translation>
    </message>
    <message>
        <source>tag name</source>
        <translation>die Feldkennung</translation>
    </message>
    <message>
        <source>field name</source>
        <translation>der Feldname</translation>
    </message>
    <message>
        <source>image path</source>
        <translation>der Bildpfad</translation>
    </message>
    <message>
        <source>name</source>
        <translation>der Name</translation>
    </message>
    <message>
        <source>description</source>
        <translation>die Beschreibung</translation>
    </message>
</context>
<context>
    <name>LengthUnit</name>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>SECContent</name>
    <message>
        <source>a ZIP archive</source>
        <translation>ein ZIP-Archiv</translation>
    </message>
    <message>
        <source>a gzip-compressed file</source>
        <translation>eine gzip-komprimierte Datei</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>ein Programm</translation>
    </message>
    <message>
        <source>an Office document</source>
        <translation>ein Office-Dokument</translation>
    </message>
    <message>
        <source>a PostScript document</source>
        <translation>ein PostScript-Dokument</translation>
    </message>
    <message>
        <source>an RTF document</source>
        <translation>ein RTF-Dokument</translation>
    </message>
    <message>
        <source>an empty file</source>
        <translation>eine leere Datei</translation>
    </message>
    <message>
        <source>a text file</source>
        <translation>eine Textdatei</translation>
    </message>
    <message>
        <source>a TIFF picture</source>
        <translation>ein TIFF-Bild</translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation>ein JPEG-Bild</translation>
    </message>
    <message>
        <source>a Windows bitmap</source>
        <translation>eine Windows-Bitmap</translation>
    </message>
    <message>
        <source>a PCX picture</source>
        <translation>ein PCX-Bild</translation>
    </message>
    <message>
        <source>a Targa picture</source>
        <translation>ein Targa-Bild</translation>
    </message>
    <message>
        <source>a PNG picture</source>
        <translation>ein PNG-Bild</translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation>ein GIF-Bild</translation>
    </message>
    <message>
        <source>a WebP picture</source>
        <translation>ein WebP-Bild</translation>
    </message>
    <message>
        <source>a PNM picture</source>
        <translation>ein PNM-Bild</translation>
    </message>
    <message>
        <source>an enhanced metafile</source>
        <translation>ein Enhanced Metafile</translation>
    </message>
    <message>
        <source>a PDF document</source>
        <translation>ein PDF-Dokument</translation>
    </message>
    <message>
        <source>an SVG drawing</source>
        <translation>eine SVG-Zeichnung</translation>
    </message>
    <message>
        <source>data of a kind no picture reader knows</source>
        <translation>Daten einer Art, die kein Bildleser kennt</translation>
    </message>
</context>
<context>
    <name>SECDib</name>
    <message>
        <source>not a BMP file</source>
        <translation>keine BMP-Datei</translation>
    </message>
    <message>
        <source>bits offset %1 lies outside the file</source>
        <translation>der Bildversatz %1 liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>truncated bitmap header</source>
        <translation>abgeschnittener Bitmap-Kopf</translation>
    </message>
    <message>
        <source>unknown bitmap header size %1</source>
        <translation>unbekannte Größe %1 des Bitmap-Kopfs</translation>
    </message>
    <message>
        <source>bit fields with %1 bits per pixel</source>
        <translation>Bitfelder mit %1 Bit pro Pixel</translation>
    </message>
    <message>
        <source>truncated colour masks</source>
        <translation>abgeschnittene Farbmasken</translation>
    </message>
    <message>
        <source>RLE8 compression with %1 bits per pixel</source>
        <translation>RLE8-Kompression mit %1 Bit pro Pixel</translation>
    </message>
    <message>
        <source>RLE4 compression with %1 bits per pixel</source>
        <translation>RLE4-Kompression mit %1 Bit pro Pixel</translation>
    </message>
    <message>
        <source>unsupported bitmap compression %1</source>
        <translation>nicht unterstützte Bitmap-Kompression %1</translation>
    </message>
    <message>
        <source>unsupported bit count %1</source>
        <translation>nicht unterstützte Bittiefe %1</translation>
    </message>
    <message>
        <source>top-down bitmap with RLE compression</source>
        <translation>von oben nach unten gespeicherte Bitmap mit RLE-Kompression</translation>
    </message>
    <message>
        <source>colour table of %1 entries</source>
        <translation>Farbtabelle mit %1 Einträgen</translation>
    </message>
    <message>
        <source>truncated colour table</source>
        <translation>abgeschnittene Farbtabelle</translation>
    </message>
    <message>
        <source>truncated RLE data</source>
        <translation>abgeschnittene RLE-Daten</translation>
    </message>
    <message>
        <source>truncated bitmap data</source>
        <translation>abgeschnittene Bitmap-Daten</translation>
    </message>
</context>
<context>
    <name>SECImage</name>
    <message>
        <source>file is larger than %1 bytes</source>
        <translation>die Datei ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels</source>
        <translation>Bild mit %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>Bild mit %1 x %2 Pixeln ist zu groß</translation>
    </message>
</context>
<context>
    <name>SECJpeg</name>
    <message>
        <source>image of %1 x %2 pixels is too large</source>
        <translation>Bild mit %1 x %2 Pixeln ist zu groß</translation>
    </message>
    <message>
        <source>premature end of JPEG data</source>
        <translation>vorzeitiges Ende der JPEG-Daten</translation>
    </message>
</context>
<context>
    <name>SECPcx</name>
    <message>
        <source>not a PCX file</source>
        <translation>keine PCX-Datei</translation>
    </message>
    <message>
        <source>unsupported PCX layout: %1 bits per pixel in %2 planes</source>
        <translation>nicht unterstützter PCX-Aufbau: %1 Bit pro Pixel in %2 Ebenen</translation>
    </message>
    <message>
        <source>PCX lines of %1 bytes are too short for %2 pixels</source>
        <translation>PCX-Zeilen mit %1 Byte sind zu kurz für %2 Pixel</translation>
    </message>
    <message>
        <source>PCX file without its 256-colour palette</source>
        <translation>PCX-Datei ohne ihre Palette mit 256 Farben</translation>
    </message>
    <message>
        <source>truncated PCX data at line %1</source>
        <translation>abgeschnittene PCX-Daten in Zeile %1</translation>
    </message>
</context>
<context>
    <name>SECQtImage</name>
    <message>
        <source>no reader for this picture</source>
        <translation>kein Leser für dieses Bild</translation>
    </message>
    <message>
        <source>picture of %1 x %2 pixels decoded as %3 x %4</source>
        <translation>Bild mit %1 x %2 Pixeln als %3 x %4 dekodiert</translation>
    </message>
</context>
<context>
    <name>SECTarga</name>
    <message>
        <source>not a Targa file</source>
        <translation>keine Targa-Datei</translation>
    </message>
    <message>
        <source>unsupported Targa depth %1 for image type %2</source>
        <translation>nicht unterstützte Targa-Farbtiefe %1 für Bildtyp %2</translation>
    </message>
    <message>
        <source>colour-mapped Targa file without a colour map</source>
        <translation>Targa-Datei mit Farbpalette, aber ohne Palette</translation>
    </message>
    <message>
        <source>unsupported colour map entry of %1 bits</source>
        <translation>nicht unterstützter Paletteneintrag mit %1 Bit</translation>
    </message>
    <message>
        <source>truncated Targa colour map</source>
        <translation>abgeschnittene Targa-Palette</translation>
    </message>
    <message>
        <source>truncated Targa data</source>
        <translation>abgeschnittene Targa-Daten</translation>
    </message>
    <message>
        <source>truncated Targa RLE data</source>
        <translation>abgeschnittene Targa-RLE-Daten</translation>
    </message>
</context>
<context>
    <name>SECTiff</name>
    <message>
        <source>cannot decode the TIFF image</source>
        <translation>das TIFF-Bild kann nicht dekodiert werden</translation>
    </message>
    <message>
        <source>not a TIFF file</source>
        <translation>keine TIFF-Datei</translation>
    </message>
    <message>
        <source>palette image without a usable colour map</source>
        <translation>Palettenbild ohne brauchbare Farbpalette</translation>
    </message>
    <message>
        <source>no image to write</source>
        <translation>kein Bild zum Schreiben</translation>
    </message>
    <message>
        <source>cannot start a TIFF file</source>
        <translation>eine TIFF-Datei kann nicht begonnen werden</translation>
    </message>
    <message>
        <source>cannot write the TIFF image</source>
        <translation>das TIFF-Bild kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>     Not connected     </source>
        <translation>     Nicht verbunden     </translation>
    </message>
    <message>
        <source>&lt;%s@%s&gt;</source>
        <translation>&lt;%s@%s&gt;</translation>
    </message>
    <message>
        <source>Connecting to %s</source>
        <translation>Verbindung mit %s</translation>
    </message>
    <message>
        <source>&amp;Details &gt;&gt;</source>
        <translation>&amp;Details &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Hide</source>
        <translation>&lt;&lt; &amp;Ausblenden</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Nudge</source>
        <translation>Schieben</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Unable to retrieve image from server.  Using Local Method.</source>
        <translation>Das Bild kann nicht vom Server geholt werden.  Es wird lokal erzeugt.</translation>
    </message>
    <message>
        <source>%s</source>
        <translation>%s</translation>
    </message>
    <message>
        <source>Pg Size</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Unable to connect to server. Using local imaging method.</source>
        <translation>Keine Verbindung zum Server. Das Bild wird lokal erzeugt.</translation>
    </message>
    <message>
        <source>Unable to retrieve image from server during print preview.  Using local imaging method.</source>
        <translation>Das Bild kann während der Druckvorschau nicht vom Server geholt werden.  Es wird lokal erzeugt.</translation>
    </message>
    <message>
        <source>Unable to connect to registry.</source>
        <translation>Keine Verbindung zur Registrierung.</translation>
    </message>
    <message>
        <source>Unable to open registry.</source>
        <translation>Die Registrierung kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unable to read host name from registry.</source>
        <translation>Der Hostname kann nicht aus der Registrierung gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to read port number from the registry.  Using default of 2996</source>
        <translation>Die Portnummer kann nicht aus der Registrierung gelesen werden.  Es wird der Standardwert 2996 verwendet</translation>
    </message>
    <message>
        <source>Unable to read registry configuration values.</source>
        <translation>Die Konfigurationswerte können nicht aus der Registrierung gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot persist field information to the registry.</source>
        <translation>Die Feldinformationen können nicht in der Registrierung gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot find server.</source>
        <translation>Der Server wird nicht gefunden.</translation>
    </message>
    <message>
        <source>Unable to open server.</source>
        <translation>Der Server kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%s is unable to log on to server %s.</source>
        <translation>%s kann sich nicht am Server %s anmelden.</translation>
    </message>
    <message>
        <source>Cannot login to server.</source>
        <translation>Anmeldung am Server nicht möglich.</translation>
    </message>
    <message>
        <source>Quillard cannot work with a Fax server version less than 3.51</source>
        <translation>Quillard kann nicht mit einem Faxserver vor Version 3.51 arbeiten</translation>
    </message>
    <message>
        <source>Login failed.  Do you wish to continue?</source>
        <translation>Anmeldung fehlgeschlagen.  Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Get CSIDL_APPDATA.
%1!X!: </source>
        <translation>CSIDL_APPDATA ermitteln.
%1!X!: </translation>
    </message>
    <message>
        <source>Create %1!s!.
%2!d!: </source>
        <translation>%1!s! anlegen.
%2!d!: </translation>
    </message>
    <message>
        <source>List first directory in %1!s!.
%2!d!: </source>
        <translation>Erstes Verzeichnis in %1!s! auflisten.
%2!d!: </translation>
    </message>
    <message>
        <source>List next directory in %1!s!.
%2!d!: </source>
        <translation>Nächstes Verzeichnis in %1!s! auflisten.
%2!d!: </translation>
    </message>
    <message>
        <source>List first file in %1!s!.
%2!d!: </source>
        <translation>Erste Datei in %1!s! auflisten.
%2!d!: </translation>
    </message>
    <message>
        <source>List next file in %1!s!.
%2!d!: </source>
        <translation>Nächste Datei in %1!s! auflisten.
%2!d!: </translation>
    </message>
    <message>
        <source>Copy file %1!s! to %2!s!.
%3!d!: </source>
        <translation>Datei %1!s! nach %2!s! kopieren.
%3!d!: </translation>
    </message>
    <message>
        <source>Cannot format message</source>
        <translation>Die Meldung kann nicht formatiert werden</translation>
    </message>
    <message>
        <source>Message returned from server:</source>
        <translation>Meldung des Servers:</translation>
    </message>
    <message>
        <source>Quillard</source>
        <translation>Quillard</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Grid spacing must be between 0.1 and 6.0 inches</source>
        <translation>Der Rasterabstand muss zwischen 0,1 und 6,0 Zoll liegen</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte geben Sie eine positive ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Quillard Version %s</source>
        <translation>Quillard Version %s</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Do you wish to save the current cover page?</source>
        <translation>Möchten Sie das aktuelle Deckblatt speichern?</translation>
    </message>
    <message>
        <source>Error encountered when saving cover page.</source>
        <translation>Beim Speichern des Deckblatts ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Permission denied-No privilege rights.</source>
        <translation>Zugriff verweigert – keine Berechtigung.</translation>
    </message>
    <message>
        <source>A cover page with this name already exists.  Do you wish to overwrite it?</source>
        <translation>Ein Deckblatt mit diesem Namen gibt es schon.  Möchten Sie es überschreiben?</translation>
    </message>
    <message>
        <source>Are you certain you wish to permanently delete the cover page &quot;%s&quot;?

The local copy on this computer is deleted; a copy on the server stays.</source>
        <translation>Möchten Sie das Deckblatt „%s“ wirklich endgültig löschen?

Die lokale Kopie auf diesem Computer wird gelöscht; eine Kopie auf dem Server bleibt.</translation>
    </message>
    <message>
        <source>Unable to delete local cover page!  Please verify your file permissions</source>
        <translation>Das lokale Deckblatt kann nicht gelöscht werden!  Bitte prüfen Sie Ihre Dateiberechtigungen</translation>
    </message>
    <message>
        <source>Some files of the cover page could not be deleted:</source>
        <translation>Einige Dateien des Deckblatts konnten nicht gelöscht werden:</translation>
    </message>
    <message>
        <source>Cannot delete server coversheets on older servers.</source>
        <translation>Auf älteren Servern können keine Server-Deckblätter gelöscht werden.</translation>
    </message>
    <message>
        <source>You must be connected to delete a cover page on the server</source>
        <translation>Zum Löschen eines Deckblatts auf dem Server müssen Sie verbunden sein</translation>
    </message>
    <message>
        <source>Unable to delete cover page on server.</source>
        <translation>Das Deckblatt auf dem Server kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to login to host for this cover page.  Please check your login information.</source>
        <translation>Die Anmeldung am Host dieses Deckblatts ist nicht möglich.  Bitte prüfen Sie Ihre Anmeldedaten.</translation>
    </message>
    <message>
        <source>No cover page selected - Do you wish to exit anyway?</source>
        <translation>Kein Deckblatt ausgewählt – möchten Sie trotzdem beenden?</translation>
    </message>
    <message>
        <source>Unable to retrieve cover page list from server.  Please check your server status and login information.</source>
        <translation>Die Deckblattliste kann nicht vom Server geholt werden.  Bitte prüfen Sie den Serverstatus und Ihre Anmeldedaten.</translation>
    </message>
    <message>
        <source>Error opening cover page.</source>
        <translation>Fehler beim Öffnen des Deckblatts.</translation>
    </message>
    <message>
        <source>List Bar</source>
        <translation>Listenleiste</translation>
    </message>
    <message>
        <source>User Preferences</source>
        <translation>Benutzereinstellungen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Read Only Properties</source>
        <translation>Schreibgeschützte Eigenschaften</translation>
    </message>
    <message>
        <source>Error applying change</source>
        <translation>Fehler beim Übernehmen der Änderung</translation>
    </message>
    <message>
        <source>Must have a valid font size</source>
        <translation>Eine gültige Schriftgröße ist nötig</translation>
    </message>
    <message>
        <source>AaBbCcDd</source>
        <translation>AaBbCcDd</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Check for Fax</source>
        <translation>Faxtauglichkeit</translation>
    </message>
    <message>
        <source>Nothing on this cover page is lost in a fax.</source>
        <translation>Auf diesem Deckblatt geht in einem Fax nichts verloren.</translation>
    </message>
    <message>
        <source>Quillard was not closed properly. The cover page %s had changes that were not saved; a copy of it from %s was kept.

Do you want to restore it?</source>
        <translation>Quillard wurde nicht ordnungsgemäß beendet. Das Deckblatt %s hatte ungespeicherte Änderungen; eine Kopie vom %s wurde aufbewahrt.

Möchten Sie es wiederherstellen?</translation>
    </message>
    <message>
        <source>The recovered cover page cannot be read; it is kept in %s.</source>
        <translation>Das wiederhergestellte Deckblatt kann nicht gelesen werden; es wird in %s aufbewahrt.</translation>
    </message>
    <message>
        <source>The setting %s keeps its stored value. %s</source>
        <translation>Die Einstellung %s behält ihren gespeicherten Wert. %s</translation>
    </message>
    <message>
        <source>The cover page &quot;%s&quot; no longer exists. Do you wish to remove it from the recent list?</source>
        <translation>Das Deckblatt „%s“ gibt es nicht mehr. Möchten Sie es aus der Liste der zuletzt geöffneten Dateien entfernen?</translation>
    </message>
    <message>
        <source>Are you certain you wish to permanently delete the cover page &quot;%s&quot;?

The copy on the server %s is deleted; a local copy on this computer stays.</source>
        <translation>Möchten Sie das Deckblatt „%s“ wirklich endgültig löschen?

Die Kopie auf dem Server %s wird gelöscht; eine lokale Kopie auf diesem Computer bleibt.</translation>
    </message>
    <message>
        <source>Saved %s on this computer</source>
        <translation>%s auf diesem Computer gespeichert</translation>
    </message>
    <message>
        <source>Saved %s on %s</source>
        <translation>%s auf %s gespeichert</translation>
    </message>
    <message>
        <source>Command failed.</source>
        <translation>Befehl fehlgeschlagen.</translation>
    </message>
    <message>
        <source>&amp;User ID:</source>
        <translation>&amp;Benutzerkennung:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>&amp;Server name or IP address:</source>
        <translation>&amp;Servername oder IP-Adresse:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>&amp;Nicht speichern</translation>
    </message>
    <message>
        <source>Outside the page, which is %s × %s %s</source>
        <translation>Außerhalb der Seite, die %s × %s %s misst</translation>
    </message>
    <message>
        <source>Below the smallest size, %s %s</source>
        <translation>Kleiner als die kleinste Größe, %s %s</translation>
    </message>
</context>
<context>
    <name>TagList</name>
    <message>
        <source>General Tags</source>
        <translation>Allgemeine Felder</translation>
    </message>
    <message>
        <source>Sender Tags</source>
        <translation>Absenderfelder</translation>
    </message>
    <message>
        <source>Recipient Tags</source>
        <translation>Empfängerfelder</translation>
    </message>
    <message>
        <source>Company Tags</source>
        <translation>Firmenfelder</translation>
    </message>
    <message>
        <source>User Defined Tags</source>
        <translation>Benutzerdefinierte Felder</translation>
    </message>
</context>
<context>
    <name>UserId</name>
    <message>
        <source>&quot;%1&quot; cannot be used as a user ID: it may not be &quot;.&quot; or &quot;..&quot; nor hold &quot;/&quot;, &quot;\&quot; or control characters.</source>
        <translation>„%1“ kann nicht als Benutzerkennung verwendet werden: Sie darf weder „.“ noch „..“ sein und weder „/“ noch „\“ noch Steuerzeichen enthalten.</translation>
    </message>
</context>
</TS>
