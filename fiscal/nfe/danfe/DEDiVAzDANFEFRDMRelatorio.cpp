// The data module's second half: template loading, preparation of the document, event and voiding
// prints, the rules applied before printing, and the print and PDF export.

#include "fiscal/nfe/danfe/DEDiVAzDANFEFRDM.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <functional>

namespace {

const char* const kNomes[] = {"do DANFE", "do EVENTO", "de INUTILIZAÇÃO"};

// A file name of a template (our extension, or the older one a setting may still hold).
bool EhArquivoDeTemplate(const std::string& setting)
{
    const std::string fim = setting.size() >= 4 ? UpperCase(setting.substr(setting.size() - 4)) : std::string();
    return fim == ".FR3" || fim == ".QRT";
}

// Every element under `no` (itself included) whose name attribute satisfies `aceita`.
void ParaCadaNomeado(const xml::TXmlNode& no, const std::function<bool(const std::string&)>& aceita,
                     const std::function<void(xml::TXmlNode&)>& f)
{
    xml::TXmlNode n = no;
    if (aceita(n.Attribute("name"))) f(n);
    for (const xml::TXmlNode& filho : no.Children()) ParaCadaNomeado(filho, aceita, f);
}

// Shows or hides the bands and objects named `nome`; a template without them loses nothing.
void Visivel(const xml::TXmlDocument& t, const char* nome, bool visivel)
{
    ParaCadaNomeado(t.Root(), [nome](const std::string& n) { return SameText(n, nome); },
                    [visivel](xml::TXmlNode& n) { n.SetAttribute("visible", visivel ? "true" : "false"); });
}

bool Visivel(const xml::TXmlDocument& t, const char* nome)
{
    bool r = true;
    ParaCadaNomeado(t.Root(), [nome](const std::string& n) { return SameText(n, nome); },
                    [&r](xml::TXmlNode& n) { r = !SameText(n.Attribute("visible"), "false") && n.Attribute("visible") != "0"; });
    return r;
}

// A margin as the template writes numbers.
std::string Milimetros(double v) { return StringReplace(FormatFloat("0.##", v), ",", ".", rfReplaceAll); }

std::string TextoAmbiente(TREVuTipoAmbiente a)
{
    return a == TREVuTipoAmbiente::taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL";
}

std::string Trecho(const std::string& s, size_t inicio, size_t tamanho)
{
    return inicio < s.size() ? s.substr(inicio, tamanho) : std::string();
}

}  // namespace

TDEDiVAz& TDEDiVAzFRClass::ComponenteObrigatorio() const
{
    if (!m_owner->DEDiVAz()) throw EDEDiVAzDANFEFR("Propriedade DEDiVAz não assinalada.");
    return *m_owner->DEDiVAz();
}

xml::TXmlDocument TDEDiVAzFRClass::CarregarTemplate(TTipoRelatorio tipo) const
{
    const std::string& setting =
        tipo == TTipoRelatorio::DANFE ? FastFile : tipo == TTipoRelatorio::Evento ? FastFileEvento : FastFileInutilizacao;
    const std::string nome = kNomes[static_cast<int>(tipo)];
    const std::string valor = Trim(setting);
    if (valor.empty()) throw EDEDiVAzDANFEFR("Caminho do arquivo de impressão " + nome + " não assinalado.");
    if (EhArquivoDeTemplate(valor) && !FileExists(valor))
        throw EDEDiVAzDANFEFR("Caminho do arquivo de impressão " + nome + " \"" + setting + "\" inválido.");
    try {
        xml::TXmlDocument doc = EhArquivoDeTemplate(valor) ? xml::TXmlDocument::LoadFromFile(valor)
                                                           : xml::TXmlDocument::Parse(valor);
        if (doc.Root().Name() != "report") throw EDEDiVAzDANFEFR("o elemento raiz não é <report>");
        return doc;
    } catch (const Exception& e) {
        throw EDEDiVAzDANFEFR("Arquivo de impressão " + nome + " inválido: " + e.Message());
    }
}

void TDEDiVAzFRClass::AjustarMargens(const xml::TXmlDocument& tmpl) const
{
    xml::TXmlNode pagina = tmpl.Root().FindChild("page");
    if (!pagina) pagina = tmpl.Root().AddChild("page");
    const std::pair<const char*, double> margens[] = {{"marginTop", m_owner->MargemSuperior},
                                                      {"marginBottom", m_owner->MargemInferior},
                                                      {"marginLeft", m_owner->MargemEsquerda},
                                                      {"marginRight", m_owner->MargemDireita}};
    for (const auto& [atributo, valor] : margens)
        if (valor > 0) pagina.SetAttribute(atributo, Milimetros(valor));
}

void TDEDiVAzFRClass::AplicarAntesDeImprimir(const xml::TXmlDocument& tmpl) const
{
    if (!NFe) return;
    const TNFe& n = *NFe;
    const bool comImagem = cdsParametros.RecordCount() > 0 && !cdsParametros.Get("Imagem").AsString().empty();
    if (n.Ide.modelo == 55 && n.Ide.tpImp == TREVuTipoImpressao::tiSimplificado) {
        Visivel(tmpl, "PageHeader1", comImagem);
        Visivel(tmpl, "ImgLogo", Visivel(tmpl, "PageHeader1"));
    } else if (n.Ide.modelo == 65) {
        Visivel(tmpl, "ReportTitle1", comImagem);
        Visivel(tmpl, "ImgLogo", Visivel(tmpl, "ReportTitle1"));
        std::string qr = Trim(n.infNFeSupl.qrCode);
        if (qr.empty() && m_owner->DEDiVAz()) qr = m_owner->DEDiVAz()->GetURLQRCode(n);
        // The engine reads brackets as expressions; in an address they are the same escaped.
        qr = StringReplace(StringReplace(qr, "[", "%5B", rfReplaceAll), "]", "%5D", rfReplaceAll);
        ParaCadaNomeado(tmpl.Root(), [](const std::string& n) { return n.compare(0, 9, "ImgQrCode") == 0; },
                        [&qr](xml::TXmlNode& n) {
                            if (n.Name() == "qrcode") n.SetAttribute("text", qr);
                        });
        const bool contingencia = cdsParametros.RecordCount() > 0 &&
                                  !cdsParametros.Get("Contingencia_Valor").AsString().empty();
        Visivel(tmpl, "Memo25", contingencia);
        const bool tributos = cdsCalculoImposto.RecordCount() > 0 &&
                              !cdsCalculoImposto.Get("VTotTrib").IsNull() &&
                              cdsCalculoImposto.Get("VTotTrib").AsFloat() > 0;
        Visivel(tmpl, "ValorTributos", tributos);
        const bool naoNormal = n.Ide.tpEmis != TREVuTipoEmissao::teNormal;
        Visivel(tmpl, "ChildContingenciaCabecalho", naoNormal);
        Visivel(tmpl, "ChildContingenciaIdentificacao", naoNormal);
    }
}

void TDEDiVAzFRClass::Preparar(const xml::TXmlDocument& tmpl, bool anexar)
{
    AplicarAntesDeImprimir(tmpl);
    AjustarMargens(tmpl);
    report::TReportJob job;
    for (const TDataSetDANFE* ds : DataSets()) job.Tables.push_back(ds->Tabela());
    job.Template = tmpl.Xml(false);
    job.Variables = m_variaveis;
    bool temLogo = false;
    ParaCadaNomeado(tmpl.Root(), [](const std::string& n) { return SameText(n, "ImgLogo"); },
                    [&temLogo](xml::TXmlNode& n) { temLogo = temLogo || n.Name() == "image"; });
    if (cdsParametros.RecordCount() > 0 && temLogo) {
        const std::string logo = cdsParametros.Get("LogoCarregado").AsString();
        if (!logo.empty()) job.Pictures["ImgLogo"] = logo;
    }
    if (anexar && m_preparado) m_preparado->AppendedJobs.push_back(std::move(job));
    else m_preparado = std::move(job);
}

bool TDEDiVAzFRClass::PrepareReport(const TNFe* nfe)
{
    xml::TXmlDocument tmpl = CarregarTemplate(TTipoRelatorio::DANFE);
    m_variaveis.clear();
    if (nfe) {
        NFe = nfe;
        CarregaDadosNFe();
        Preparar(tmpl, false);
        return true;
    }
    TDEDiVAz& comp = ComponenteObrigatorio();
    const int indice = m_owner->FIndexImpressaoIndividual;
    if (indice <= 0) {
        m_preparado.reset();
        for (int i = 0; i < comp.NotasFiscais.Count(); ++i) {
            NFe = &comp.NotasFiscais.Items(i).NFe;
            CarregaDadosNFe();
            Preparar(tmpl, i > 0);
        }
        return m_preparado.has_value();
    }
    if (indice > comp.NotasFiscais.Count()) {
        m_preparado.reset();
        return false;
    }
    NFe = &comp.NotasFiscais.Items(indice - 1).NFe;
    CarregaDadosNFe();
    Preparar(tmpl, false);
    return true;
}

void TDEDiVAzFRClass::CarregaDadosEventos()
{
    using T = TTipoCampoDANFE;
    cdsEventos.Definir({{"DescricaoTipoEvento", T::String, 150}, {"Modelo", T::String, 2}, {"Serie", T::String, 3},
                        {"Numero", T::String, 9}, {"MesAno", T::String, 5}, {"Barras", T::String, 44},
                        {"ChaveAcesso", T::String, 60}, {"cOrgao", T::Integer, 0}, {"tpAmb", T::String, 100},
                        {"dhEvento", T::DateTime, 0}, {"TipoEvento", T::String, 6}, {"DescEvento", T::String, 100},
                        {"nSeqEvento", T::Integer, 0}, {"versaoEvento", T::String, 10}, {"cStat", T::Integer, 0},
                        {"xMotivo", T::String, 100}, {"nProt", T::String, 20}, {"dhRegEvento", T::DateTime, 0},
                        {"xJust", T::Blob, 0}, {"xCondUso", T::Blob, 0}, {"xCorrecao", T::Blob, 0}});
    const int indice = m_owner->FIndexImpressaoEventosIndividual;
    if (!Evento || indice < 1 || indice > Evento->Evento.Count()) return;
    const TInfEventoCollectionItem& item = Evento->Evento[indice - 1];
    const TInfEvento& e = item.InfEvento;
    const std::string k = OnlyNumber(e.chNFe);
    cdsEventos.Append();
    cdsEventos.Set("Modelo", Trecho(k, 20, 2));
    cdsEventos.Set("Serie", Trecho(k, 22, 3));
    cdsEventos.Set("Numero", Trecho(k, 25, 9));
    cdsEventos.Set("MesAno", Trecho(k, 4, 2) + "/" + Trecho(k, 2, 2));
    cdsEventos.Set("Barras", k);
    cdsEventos.Set("ChaveAcesso", FormatarChaveAcesso(k));
    cdsEventos.Set("DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(e.tpEvento));
    cdsEventos.Set("TipoEvento", e.TipoEvento());
    cdsEventos.Set("DescEvento", e.DescEvento());
    cdsEventos.Set("cOrgao", e.cOrgao());
    cdsEventos.Set("nSeqEvento", e.nSeqEvento);
    cdsEventos.Set("versaoEvento", e.versaoEvento);
    cdsEventos.Set("dhEvento", e.dhEvento);
    cdsEventos.Set("tpAmb", TextoAmbiente(e.tpAmb));
    cdsEventos.Set("cStat", item.RetInfEvento.cStat);
    cdsEventos.Set("xMotivo", item.RetInfEvento.xMotivo);
    cdsEventos.Set("nProt", item.RetInfEvento.nProt);
    cdsEventos.Set("dhRegEvento", item.RetInfEvento.dhRegEvento);
    const TDetEvento& det = e.detEvento;
    const std::string quebra = m_owner->CaractereQuebraDeLinha();
    if (e.tpEvento == TREVuTipoEvento::teCCe || e.tpEvento == TREVuTipoEvento::teAtorInteressadoNFe) {
        std::string cond = StringReplace(det.xCondUso(), "com: I", "com:\r I", rfReplaceAll);
        cond = StringReplace(cond, quebra, quebra + "\r", rfReplaceAll);
        cdsEventos.Set("xCondUso", cond);
        cdsEventos.Set("xCorrecao", StringReplace(det.xCorrecao, quebra, "\r", rfReplaceAll));
        if (e.tpEvento == TREVuTipoEvento::teAtorInteressadoNFe) {
            const std::string doc = det.autXML.Count() > 0 ? det.autXML[0].CNPJCPF : std::string();
            std::string just = (!doc.empty() && doc.size() < 14 ? "CPF: " : "CNPJ: ") + doc;
            if (det.tpAutorizacao != TAutorizacao::taNaoInformar)
                just += " - Tipo Autorização: " + AutorizacaoToStr(det.tpAutorizacao);
            cdsEventos.Set("xJust", just);
        }
    } else {
        cdsEventos.Set("xJust", e.tpEvento == TREVuTipoEvento::teInsucessoEntregaNFe ? det.xJustMotivo : det.xJust);
    }
}

bool TDEDiVAzFRClass::PrepareReportEvento(const TNFe* nfe)
{
    if (m_owner->FIndexImpressaoEventosIndividual == 0) m_owner->FIndexImpressaoEventosIndividual = 1;
    const bool limpar = m_owner->FIndexImpressaoIndividual != -2 || m_owner->FIndexImpressaoEventosIndividual == 1;
    xml::TXmlDocument tmpl = CarregarTemplate(TTipoRelatorio::Evento);
    TDEDiVAz& comp = ComponenteObrigatorio();
    const int indice = m_owner->FIndexImpressaoEventosIndividual;
    // The component always holds its event request: one without the selected event counts as none.
    if (indice < 1 || indice > comp.EventoNFe.Evento.Count()) throw EDEDiVAzDANFEFR("Evento não foi assinalado.");
    Evento = &comp.EventoNFe;
    CarregaDadosEventos();
    NFe = nullptr;
    m_variaveis.clear();
    if (nfe) {
        NFe = nfe;
    } else {
        const std::string chave = Trecho(OnlyNumber(Evento->Evento[indice - 1].InfEvento.id), 6, 44);
        for (int i = 0; i < comp.NotasFiscais.Count(); ++i)
            if (SameText(OnlyNumber(comp.NotasFiscais.Items(i).NFe.infNFe.ID), chave)) {
                NFe = &comp.NotasFiscais.Items(i).NFe;
                m_owner->FIndexImpressaoIndividual = i + 1;
                break;
            }
    }
    if (NFe) {
        m_variaveis.emplace_back("PossuiNFe", Variant("S"));
        CarregaDadosNFe();
    }
    Preparar(tmpl, !limpar);
    return true;
}

void TDEDiVAzFRClass::CarregaDadosInutilizacao()
{
    const TNFe* documento = NFe;
    NFe = nullptr;
    CarregaParametros();
    NFe = documento;
    using T = TTipoCampoDANFE;
    cdsInutilizacao.Definir({{"ID", T::String, 44}, {"CNPJ", T::String, 20}, {"nProt", T::String, 20},
                             {"Modelo", T::Integer, 0}, {"Serie", T::Integer, 0}, {"Ano", T::Integer, 0},
                             {"nNFIni", T::Integer, 0}, {"nNFFin", T::Integer, 0}, {"xJust", T::String, 50},
                             {"versao", T::String, 20}, {"TpAmb", T::String, 32}, {"verAplic", T::String, 20},
                             {"cStat", T::Integer, 0}, {"xMotivo", T::String, 50}, {"cUF", T::String, 2},
                             {"dhRecbto", T::DateTime, 0}});
    if (!Inutilizacao) return;
    const TRetInutNFe& r = *Inutilizacao;
    cdsInutilizacao.Append();
    // A reply without its Id is shown with the request's.
    const TDEDiVAz* comp = m_owner->DEDiVAz();
    cdsInutilizacao.Set("ID", OnlyNumber(!r.Id.empty() || !comp ? r.Id : comp->InutNFe.ID));
    cdsInutilizacao.Set("CNPJ", FormatarCNPJ(r.CNPJ));
    cdsInutilizacao.Set("nProt", r.nProt);
    cdsInutilizacao.Set("Modelo", r.Modelo);
    cdsInutilizacao.Set("Serie", r.Serie);
    cdsInutilizacao.Set("Ano", r.ano);
    cdsInutilizacao.Set("nNFIni", r.nNFIni);
    cdsInutilizacao.Set("nNFFin", r.nNFFin);
    cdsInutilizacao.Set("xJust", r.xJust);
    cdsInutilizacao.Set("versao", r.versao);
    cdsInutilizacao.Set("verAplic", r.verAplic);
    cdsInutilizacao.Set("cStat", r.cStat);
    cdsInutilizacao.Set("xMotivo", r.xMotivo);
    cdsInutilizacao.Set("dhRecbto", r.dhRecbto);
    cdsInutilizacao.Set("cUF", CUFtoUF(r.cUF));
    cdsInutilizacao.Set("TpAmb", TextoAmbiente(r.tpAmb));
}

bool TDEDiVAzFRClass::PrepareReportInutilizacao()
{
    xml::TXmlDocument tmpl = CarregarTemplate(TTipoRelatorio::Inutilizacao);
    TDEDiVAz& comp = ComponenteObrigatorio();
    // The component always holds its voiding request: one never filled counts as none.
    if (comp.InutNFe.ID.empty() && comp.InutNFe.RetInutNFe.Id.empty())
        throw EDEDiVAzDANFEFR("INUTILIZAÇÃO não foi assinalada.");
    Inutilizacao = &comp.InutNFe.RetInutNFe;
    m_variaveis.clear();
    CarregaDadosInutilizacao();
    Preparar(tmpl, false);
    return true;
}

const report::TReportJob* TDEDiVAzFRClass::GetPreparedReport()
{
    if (Trim(FastFile).empty() || !PrepareReport(nullptr)) return nullptr;
    return &*m_preparado;
}

const report::TReportJob* TDEDiVAzFRClass::GetPreparedReportEvento()
{
    if (Trim(FastFileEvento).empty() || !PrepareReportEvento(nullptr)) return nullptr;
    return &*m_preparado;
}

const report::TReportJob* TDEDiVAzFRClass::GetPreparedReportInutilizacao()
{
    if (Trim(FastFileInutilizacao).empty() || !PrepareReportInutilizacao()) return nullptr;
    return &*m_preparado;
}

void TDEDiVAzFRClass::Mostrar()
{
    if (!m_preparado) return;
    if (!m_owner->Servico()) throw EDEDiVAzDANFEFR("Serviço de relatórios não associado");
    m_owner->Servico()->Print(*m_preparado, m_owner->OpcoesImpressao());
}

void TDEDiVAzFRClass::ImprimirDANFE(const TNFe* nfe)
{
    m_owner->FIndexImpressaoIndividual = -1;
    if (PrepareReport(nfe)) Mostrar();
}

void TDEDiVAzFRClass::ImprimirDANFEResumido(const TNFe* nfe)
{
    if (PrepareReport(nfe)) Mostrar();
}

void TDEDiVAzFRClass::ImprimirEVENTO(const TNFe*)
{
    if (PrepareReportEvento(nullptr)) Mostrar();
}

void TDEDiVAzFRClass::ImprimirINUTILIZACAO(const TNFe*)
{
    if (PrepareReportInutilizacao()) Mostrar();
}

void TDEDiVAzFRClass::ImprimirDANFEPDF(const TNFe* nfe, std::string* destino)
{
    if (!PrepareReport(nfe)) m_preparado.reset();
    ExportarPDF(TTipoRelatorio::DANFE, destino);
}

void TDEDiVAzFRClass::ImprimirEVENTOPDF(const TNFe* nfe, std::string* destino)
{
    if (!PrepareReportEvento(nfe)) m_preparado.reset();
    ExportarPDF(TTipoRelatorio::Evento, destino);
}

void TDEDiVAzFRClass::ImprimirINUTILIZACAOPDF(const TNFe*, std::string* destino)
{
    if (!PrepareReportInutilizacao()) m_preparado.reset();
    ExportarPDF(TTipoRelatorio::Inutilizacao, destino);
}

void TDEDiVAzFRClass::ExportarPDF(TTipoRelatorio tipo, std::string* destino)
{
    if (!m_preparado) {
        frxPDFExport.FileName.clear();
        return;
    }
    const char* const titulos[] = {"Nota Fiscal Eletrônica", "Eventos Nota Fiscal Eletrônica", "Inutilização de Numeração"};
    TExportacaoPDFDANFE& f = frxPDFExport;
    f.Author = f.Creator = f.Producer = m_owner->Sistema;
    f.Title = f.Subject = f.Keywords = titulos[static_cast<int>(tipo)];
    f.EmbeddedFonts = IncorporarFontesPdf;
    f.Background = IncorporarBackgroundPdf;
    f.PrintOptimized = OtimizaImpressaoPdf;
    report::TPdfInfo info;
    info.Title = f.Title;
    info.Author = f.Author;
    info.Subject = f.Subject;
    info.Keywords = f.Keywords;
    auto aplicar = [&info](report::TReportJob& job) { job.Pdf = info; };
    aplicar(*m_preparado);
    for (report::TReportJob& j : m_preparado->AppendedJobs) aplicar(j);
    if (!m_owner->Servico()) throw EDEDiVAzDANFEFR("Serviço de relatórios não associado");
    const bool dialogo = f.ShowDialog;
    f.ShowDialog = false;
    try {
        if (destino) {
            *destino = m_owner->Servico()->PdfBytes(*m_preparado);
        } else {
            std::string nome;
            if (tipo == TTipoRelatorio::DANFE) {
                nome = OnlyNumber(NFe ? NFe->infNFe.ID : std::string()) + "-nfe.pdf";
            } else if (tipo == TTipoRelatorio::Evento) {
                const int i = m_owner->FIndexImpressaoEventosIndividual;
                nome = OnlyNumber(Evento && i >= 1 && i <= Evento->Evento.Count() ? Evento->Evento[i - 1].InfEvento.id
                                                                                  : std::string()) +
                       "-procEventoNFe.pdf";
            } else {
                nome = OnlyNumber(ComponenteObrigatorio().InutNFe.ID) + "-procInutNFe.pdf";
            }
            const std::string documento = Trim(m_owner->GetNomeDocumento());
            if (!documento.empty()) nome = documento;
            if (ExtractFilePath(nome).empty()) nome = m_owner->GetPathPDF() + nome;
            f.FileName = nome;
            ForceDirectories(ExtractFilePath(nome));
            m_owner->Servico()->ExportPdf(*m_preparado, nome);
        }
    } catch (...) {
        f.ShowDialog = dialogo;
        throw;
    }
    f.ShowDialog = dialogo;
}
