#pragma once
// The data module of the report prints of the NF-e and NFC-e: eighteen in-memory datasets filled
// from one document, an event list or a voiding reply and the options of the print that owns the
// module, handed to the report engine as named tables; the loading of the templates, the
// preparation for one or every document, for an event or a voided range, the rules applied before
// printing (logo, QR code, contingency bands), and the print and PDF export. The dataset names,
// field names, types and sizes are what the templates bind to.

#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"
#include "fiscal/nfe/webservices/DEDiVAzInutNFe.h"
#include "platform/report/ReportService.h"
#include "platform/xml/XmlDocument.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A failure of the report prints: a template setting empty or naming no file, no NF-e component,
// no event list, no voiding request.
class EDEDiVAzDANFEFR : public Exception {
public:
    using Exception::Exception;
};

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = std::set<TBorderIcon>;

// The type of a dataset field.
enum class TTipoCampoDANFE { String, Float, Integer, Boolean, DateTime, Blob, Graphic };

struct TCampoDANFE {
    std::string Nome;
    TTipoCampoDANFE Tipo = TTipoCampoDANFE::String;
    int Tamanho = 0;  // String fields: the most characters kept
};

// An in-memory table with typed fields. Values are written on the last row; a text longer than its
// field is cut to the field's length (in characters).
class TDataSetDANFE {
public:
    TDataSetDANFE(std::string userName, std::vector<TCampoDANFE> campos);

    const std::string& UserName() const noexcept { return m_userName; }
    const std::vector<TCampoDANFE>& Campos() const noexcept { return m_campos; }
    // Replaces the fields (the event and voiding datasets are defined at each print) and empties it.
    void Definir(std::vector<TCampoDANFE> campos);
    // Drops every row.
    void Esvaziar() noexcept { m_linhas.clear(); }
    // Appends an empty row (every field null).
    void Append();
    // Drops the last row.
    void CancelarUltima();
    int RecordCount() const noexcept { return static_cast<int>(m_linhas.size()); }
    // Sets field `nome` (any case) of the last row. Throws EDEDiVAzDANFEFR for an unknown field or
    // without rows.
    void Set(std::string_view nome, Variant valor);
    // Field `nome` of row `linha` (null for a null value). Throws as Set.
    Variant Get(std::string_view nome, int linha = 0) const;
    // The rows as a table for the report engine, line breaks (CR, CR LF) as LF.
    report::TReportTable Tabela() const;

private:
    int Indice(std::string_view nome) const;
    std::string m_userName;
    std::vector<TCampoDANFE> m_campos;
    std::vector<std::vector<Variant>> m_linhas;
};

// What the PDF export uses: the file it writes (left there for the print components), its
// document properties and whether a dialog is shown.
struct TExportacaoPDFDANFE {
    std::string FileName;
    bool ShowDialog = true;
    std::string Author, Creator, Producer, Title, Subject, Keywords;
    bool EmbeddedFonts = true;
    bool Background = true;
    bool PrintOptimized = true;
};

class TDEDiVAzFRClass {
public:
    // `owner` is the print that holds the module; a null owner raises EDEDiVAzException
    // "AOwner deve ser do tipo TREVuDFeDANFeReport".
    explicit TDEDiVAzFRClass(TREVuDFeDANFeReport* owner);
    TDEDiVAzFRClass(const TDEDiVAzFRClass&) = delete;
    TDEDiVAzFRClass& operator=(const TDEDiVAzFRClass&) = delete;

    TREVuDFeDANFeReport& DANFEClassOwner() const noexcept { return *m_owner; }

    // The current document, event list and voiding reply (owned by the NF-e component).
    const TNFe* NFe = nullptr;
    const TEventoNFe* Evento = nullptr;
    const TRetInutNFe* Inutilizacao = nullptr;

    std::string FastFile;
    std::string FastFileEvento;
    std::string FastFileInutilizacao;
    TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
    int PrintOnSheet = 0;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = TfrxZoomMode::zmDefault;
    TBorderIcons BorderIcon{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    bool IncorporarFontesPdf = true;
    bool IncorporarBackgroundPdf = true;
    bool OtimizaImpressaoPdf = true;
    bool ThreadSafe = false;

    // The datasets, in the order the report lists them.
    TDataSetDANFE cdsIdentificacao, cdsEmitente, cdsDestinatario, cdsDadosProdutos, cdsCalculoImposto,
        cdsTransportador, cdsVeiculo, cdsVolumes, cdsEventos, cdsISSQN, cdsFatura, cdsLocalRetirada,
        cdsLocalEntrega, cdsInformacoesAdicionais, cdsPagamento, cdsParametros, cdsDuplicatas, cdsInutilizacao;
    // The eighteen datasets in that order.
    std::vector<const TDataSetDANFE*> DataSets() const;

    // The export filter's state.
    TExportacaoPDFDANFE frxPDFExport;

    // Fills every document dataset from NFe (which must be set).
    void CarregaDadosNFe();
    void CarregaParametros();
    void CarregaIdentificacao();
    void CarregaEmitente();
    void CarregaDestinatario();
    void CarregaDadosProdutos();
    void CarregaCalculoImposto();
    void CarregaTransportador();
    void CarregaVeiculo();
    void CarregaVolumes();
    void CarregaDuplicatas();
    void CarregaISSQN();
    void CarregaLocalRetirada();
    void CarregaLocalEntrega();
    void CarregaFatura();
    void CarregaPagamento();
    void CarregaInformacoesAdicionais();
    // Defines and fills Eventos from the event at FIndexImpressaoEventosIndividual of Evento.
    void CarregaDadosEventos();
    // The document-free Parametros, then one Inutilizacao row from Inutilizacao.
    void CarregaDadosInutilizacao();

    // Prepare the report of one document (or, with null, of what the owner's index selects), of the
    // event the owner's event index selects, or of the component's voided range. False when nothing
    // was prepared. Throw EDEDiVAzDANFEFR as the template loading and the checks say.
    bool PrepareReport(const TNFe* nfe);
    bool PrepareReportEvento(const TNFe* nfe);
    bool PrepareReportInutilizacao();

    // The last prepared report (every document after the first as AppendedJobs), or null when the
    // template setting is empty or the preparation gave nothing.
    const report::TReportJob* GetPreparedReport();
    const report::TReportJob* GetPreparedReportEvento();
    const report::TReportJob* GetPreparedReportInutilizacao();
    // The report variables of the last preparation ("PossuiNFe" among them).
    const std::vector<std::pair<std::string, Variant>>& Variaveis() const noexcept { return m_variaveis; }

    // Sets the owner's document index to -1, prepares and shows or prints.
    void ImprimirDANFE(const TNFe* nfe);
    // Prepares and shows or prints, without touching the index.
    void ImprimirDANFEResumido(const TNFe* nfe);
    // Prepares and exports to PDF: into `destino` when given, else to the file left in frxPDFExport
    // (cleared when nothing was prepared).
    void ImprimirDANFEPDF(const TNFe* nfe, std::string* destino = nullptr);
    void ImprimirEVENTO(const TNFe* nfe);
    void ImprimirEVENTOPDF(const TNFe* nfe, std::string* destino = nullptr);
    void ImprimirINUTILIZACAO(const TNFe* nfe);
    void ImprimirINUTILIZACAOPDF(const TNFe* nfe, std::string* destino = nullptr);

private:
    enum class TTipoRelatorio { DANFE, Evento, Inutilizacao };
    // The template of a print as an XML document (our template format), changed by the print
    // rules and the margins before it goes to the engine as text.
    xml::TXmlDocument CarregarTemplate(TTipoRelatorio tipo) const;
    TDEDiVAz& ComponenteObrigatorio() const;
    // Builds one report of the loaded template from the datasets as they stand; `anexar` adds it
    // after the last prepared one.
    void Preparar(const xml::TXmlDocument& tmpl, bool anexar);
    void AplicarAntesDeImprimir(const xml::TXmlDocument& tmpl) const;
    void AjustarMargens(const xml::TXmlDocument& tmpl) const;
    void Mostrar();
    void ExportarPDF(TTipoRelatorio tipo, std::string* destino);
    bool EhDANFE() const;
    bool EhDANFCE() const;
    bool EhNFCe() const;

    TREVuDFeDANFeReport* m_owner;
    std::optional<report::TReportJob> m_preparado;
    std::vector<std::pair<std::string, Variant>> m_variaveis;
    bool m_possuiNFe = false;
};

// A city name as the prints show it: upper case, accents dropped, other signs removed.
std::string FormatarNomeMunicipio(std::string_view texto);
// `texto` cut to `caracteres` UTF-8 characters.
std::string CortarTexto(std::string_view texto, int caracteres);
// The web address of the national NF-e portal the DANFE's consult line names.
inline constexpr const char* kPortalNacionalNFe = "www.nfe.fazenda.gov.br";
