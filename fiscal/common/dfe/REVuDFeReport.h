#pragma once
// The base of the print components of the fiscal documents: the print settings they all share
// (printer, copies, preview, PDF folder and file name, logo, footer texts, margins, scale) and the
// formatting of item quantities, unit values and rates. The document components add their layouts
// and hand them to the report engine through the settings kept here.

#include "platform/report/ReportService.h"

#include <string>
#include <string_view>

// How decimal places of the items are given: as counts or as masks.
enum class TDetFormato { tdetInteger, tdetMascara };

// The decimal places of item quantities, unit values and rates.
class TCasasDecimais {
public:
    TDetFormato Formato = TDetFormato::tdetInteger;

    // Places of quantities, clamped to 0..4.
    int GetqCom() const noexcept { return m_qCom; }
    void SetqCom(int value) noexcept;
    // Places of unit values, clamped to 0..10.
    int GetvUnCom() const noexcept { return m_vUnCom; }
    void SetvUnCom(int value) noexcept;
    // Places of rates, clamped to 0..4.
    int GetAliquota() const noexcept { return m_aliquota; }
    void SetAliquota(int value) noexcept;

    std::string MaskqCom = ",0.00";
    std::string MaskvUnCom = ",0.00";
    std::string MaskAliquota = ",0.00";

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
    int m_aliquota = 2;
};

// Where and how large the logo is drawn when ExpandeLogoMarca is on.
struct TExpandeLogoMarcaConfig {
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

// The number mask for `casas` decimal places: "0" for 0 or less, else ",0." and that many zeros.
std::string MascaraCasasDecimais(int casas);

// `valor` written with `mascara` (empty: ",0.00"), always with "," for decimals and "." for
// thousands, whatever the settings of the machine.
std::string FormatarComMascara(double valor, std::string_view mascara);

// The footer credit the reports print unless the program sets its own.
inline constexpr const char* kREVuDFeReportSistema = "Impresso pelo Quelvar";

class TREVuDFeReport {
public:
    // `servico` is the report engine the documents print through (not owned; may be null for a
    // component that only formats).
    explicit TREVuDFeReport(report::IReportService* servico = nullptr);
    virtual ~TREVuDFeReport() = default;

    // The report engine in use; null when none was given.
    report::IReportService* Servico() const noexcept { return m_servico; }
    void SetServico(report::IReportService* servico) noexcept { m_servico = servico; }

    // Printer name; empty = the system's default.
    std::string Impressora;
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    bool UsaSeparadorPathPDF = false;
    // File name or the image bytes themselves.
    std::string Logo;
    std::string Sistema = kREVuDFeReportSistema;
    std::string Usuario;
    std::string Site;
    std::string Email;
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    bool AlterarEscalaPadrao = false;
    // Scale in dots per inch, used when AlterarEscalaPadrao is on.
    int NovaEscala = 96;

    // The copies to print.
    int GetNumCopias() const noexcept { return m_numCopias; }
    // Sets the copies; a negative count is ignored (0 is kept).
    void SetNumCopias(int value) noexcept;

    // The PDF file name (with ".pdf").
    const std::string& GetNomeDocumento() const noexcept { return m_nomeDocumento; }
    // Trims `value`; a folder in it goes to PathPDF and only the file name stays; a name without
    // extension gets ".pdf"; an empty result leaves the name as it was.
    void SetNomeDocumento(std::string_view value);

    // The PDF folder with a trailing delimiter: the stored folder trimmed, else the executable's
    // folder + "pdf/"; with UsaSeparadorPathPDF passed through FormatarPathPDF.
    std::string GetPathPDF() const;
    // The folder as stored, trimmed, before the rules of GetPathPDF.
    const std::string& PathPDFArmazenado() const noexcept { return m_pathPDF; }
    // Trims `value`; a value with a file extension is split into folder and file name, the name
    // going to NomeDocumento; a non-empty folder is stored with a trailing delimiter.
    void SetPathPDF(std::string_view value);

    // Full name of the last PDF produced; empty before any.
    const std::string& ArquivoPDF() const noexcept { return m_arquivoPDF; }

    // The PDF folder of a document; the base returns `path` unchanged.
    virtual std::string FormatarPathPDF(const std::string& path) const;
    // A quantity: a whole value, when decimals are not forced, in plain form ("10", "1500");
    // otherwise with MaskqCom (tdetMascara) or the mask of qCom places ("1.500,25").
    virtual std::string FormatarQuantidade(double valor, bool forcarDecimais = true) const;
    // A unit value with MaskvUnCom or the mask of vUnCom places.
    virtual std::string FormatarValorUnitario(double valor) const;
    // A rate with MaskAliquota or the mask of Aliquota places.
    virtual std::string FormatarAliquota(double valor) const;

    // The print options of these settings: printer, copies, preview, printer dialog.
    report::TPrintOptions OpcoesImpressao() const;
    // The logo's bytes: the file's when Logo names an existing file, else Logo itself.
    std::string DadosLogo() const;
    // Renders `job` to GetPathPDF() + `nomeArquivo` (empty: NomeDocumento; neither: EREVuDFeException
    // "Nome do arquivo PDF não informado"), records it in ArquivoPDF and returns it. Throws
    // EREVuDFeException "Serviço de relatórios não associado" without an engine, and the engine's
    // report::EReportError.
    std::string GerarPDF(const report::TReportJob& job, std::string_view nomeArquivo = {});
    // Prints or previews `job` with OpcoesImpressao(). Throws as GerarPDF.
    void Imprimir(const report::TReportJob& job);

protected:
    // For the print components that know the file they produced.
    void SetArquivoPDF(std::string value) { m_arquivoPDF = std::move(value); }

private:
    report::IReportService& ServicoObrigatorio() const;

    report::IReportService* m_servico = nullptr;
    int m_numCopias = 1;
    std::string m_nomeDocumento;
    std::string m_pathPDF;
    std::string m_arquivoPDF;
};
