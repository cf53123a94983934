#include "devices/posprinter/REVuEscEpsonP2.h"

#include "devices/posprinter/REVuPosPrinterTags.h"

TREVuEscEpsonP2::TREVuEscEpsonP2(TREVuPosPrinter& APosPrinter) : TREVuPosPrinterClass(APosPrinter)
{
    m_modeloStr = "EscEpsonP2";
    Cmd.Zera = "\x1B\x40\x0F";
    Cmd.PuloDeLinha = "\x0A";
    Cmd.EspacoEntreLinhasPadrao = "\x1B\x32";
    Cmd.EspacoEntreLinhas = "\x1B\x30";
    Cmd.LigaNegrito = "\x1B\x47";
    Cmd.DesligaNegrito = "\x1B\x48";
    Cmd.LigaExpandido = "\x1B\x57\x31";
    Cmd.DesligaExpandido = "\x1B\x57\x30";
    Cmd.LigaSublinhado = "\x1B\x2D\x01";
    Cmd.DesligaSublinhado = std::string("\x1B\x2D\x00", 3);
    Cmd.LigaItalico = "\x1B\x34";
    Cmd.DesligaItalico = "\x1B\x35";
    Cmd.LigaCondensado = "\x0F";
    Cmd.DesligaCondensado = "\x12";
    Cmd.FonteNormal = "\x0F";
    Cmd.FonteA = "\x12";
    Cmd.FonteB = "\x0F";
    for (const auto& t : TagsCodBarras())
        TagsNaoSuportadas.Add(t);
    for (const char* t : {"<ad>", "<ae>", "<ce>", "<in>", "</in>", "</corte_parcial>", "</corte_total>",
                          "<logo_imprimir>", "</abre_gaveta>", "<abre_gaveta>", "</beep>", "<mp>"})
        TagsNaoSuportadas.Add(t);
}
