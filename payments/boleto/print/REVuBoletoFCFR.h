#pragma once
// The boleto print back end that renders through a report template of the program's report
// engine: before every print it fills the tables "Banco", "Cedente" and "Titulo" and hands them,
// with the bank logo, to the engine, which prints, previews or writes the PDF.

#include "payments/boleto/print/REVuBoletoFCClass.h"

#include "platform/report/ReportService.h"
#include "platform/rtl/Exception.h"

#include <string>

// A failure of the template back end (a template that is not given or not found).
class EREVuBoletoFCFR : public Exception {
public:
    using Exception::Exception;
};

class TREVuBoletoFCFR : public TREVuBoletoFCClass {
public:
    // A back end rendering through `service`, which outlives it.
    explicit TREVuBoletoFCFR(report::IReportService& service);

    // The template: the name of a template file (a Windows-style setting is resolved), or the
    // template text itself when it starts with "<".
    std::string FastReportFile;
    // The printer's name; empty: the system's default printer.
    std::string Impressora;
    // Unattended: no dialog, no preview (fiNenhum prints at once), the template read only once.
    bool ModoThread = false;
    // Kept for the settings; the engine always draws page backgrounds and embeds its fonts.
    bool IncorporarBackgroundPdf = false;
    bool IncorporarFontesPdf = false;

    // Reads the template into the back end; true when it came from a file. Throws
    // EREVuBoletoFCFR "Caminho ou o arquivo de impressão do boleto não assinalado." when
    // FastReportFile is blank, and "Caminho do arquivo de impressão do boleto "<file>" inválido."
    // when the file does not exist.
    bool CarregaFastReportFile();
    // The job the engine receives for the current settings: the template, the three tables (all
    // titles in list order, or only the one at IndiceImprimirIndividual), the bank logo for the
    // pictures "Logo_1".."Logo_3", the PIX picture "ImgEmvQrcode" hidden when no title in the job
    // has a PIX payload, and the PDF's document information; with PdfSenha, the passwords
    // (PdfSenha to open, PdfSenhaProprietario as owner) and printing as the only permission. Runs
    // the component's mandatory-data check and the base checks first and throws their failures,
    // the template's, and EREVuBoletoFCFR when PdfSenhaProprietario equals PdfSenha.
    report::TReportJob PreparedReport();

    // Renders by Filtro: fiNenhum prints (or previews when MostrarPreview and not ModoThread),
    // fiPDF writes NomeArquivo. Throws as PreparedReport, the engine's report::EReportError, and
    // EREVuBoletoFCFR for fiHTML and fiJPG, which this engine does not write. With PdfSenha the
    // PDF is written encrypted.
    void Imprimir() override;
    // Writes the PDF into `AStream` (which stays the caller's). Throws as Imprimir().
    void Imprimir(std::ostream* AStream) override;

private:
    report::IReportService& m_service;
    std::string m_template;     // the template read last
    bool m_carregado = false;   // a template is loaded (kept between prints in ModoThread)
};
