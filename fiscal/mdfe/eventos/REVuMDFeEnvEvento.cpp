// The event document: the root, infEvento with its author and date, the detail group of each type,
// the payment groups and the file names.
#include "fiscal/mdfe/eventos/REVuMDFeEnvEvento.h"

#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace mdfe {

namespace {
using T = TREVuTipoEvento;
using enum TREVuTipoCampo;

// The most items the schemas take in each list of an event.
constexpr int kMaximoItens = 990;
}  // namespace

TEventoMDFe::TEventoMDFe() { Opcoes(); }

TEventoMDFe::~TEventoMDFe() = default;

bool TEventoMDFe::GerarXml()
{
    ListaDeAlertas.Clear();
    Document() = xml::TXmlDocument();

    xml::TXmlNode raiz = CreateElement({}, "eventoMDFe", kMDFeNamespace);
    raiz.SetAttribute("versao", Versao);
    // One event per message: the authority takes no batch.
    if (Evento.Count() > 0) {
        TInfEventoCollectionItem& item = Evento[0];
        GerarInfEvento(raiz, item.InfEvento);
        if (!item.signature.URI.empty()) GerarSignature(raiz, item.signature);
    }

    std::string texto = Document().Xml();
    std::erase_if(texto, [](char c) { return c == '\r' || c == '\n'; });
    XmlEnvio = std::move(texto);
    return true;
}

void TEventoMDFe::GerarInfEvento(xml::TXmlNode raiz, TInfEvento& ev)
{
    ev.Id = "ID" + ev.TipoEvento() + OnlyNumber(ev.chMDFe) + PadLeft(std::to_string(ev.nSeqEvento), 2, '0');
    if (ev.Id.size() < 54) wAlerta("HP07", "ID", "", "ID de Evento inválido");

    xml::TXmlNode inf = CreateElement(raiz, "infEvento");
    inf.SetAttribute("Id", ev.Id);
    AddNode(inf, tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
    AddNode(inf, tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(ev.tpAmb), "Identificação do Ambiente");
    GerarAutor(inf, ev);
    AddNode(inf, tcStr, "HP12", "chMDFe", 44, 44, 1, ev.chMDFe, "Chave do DFe");
    if (!ValidarChave(ev.chMDFe)) wAlerta("HP12", "chMDFe", "Chave do DFe", "Chave de MDF-e inválida");
    if (Versao == "3.00")
        AddNode(inf, tcStr, "HP13", "dhEvento", 1, 50, 1, DataHoraComFuso(ev.dhEvento, ev.cOrgao(), "dhEvento"));
    else
        AddNode(inf, tcStr, "HP13", "dhEvento", 1, 25, 1, FormatarCampoXml(tcDatHor, ev.dhEvento, 0, 1).Texto);
    AddNode(inf, tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento());
    AddNode(inf, tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    GerarDetEvento(inf, ev);
}

void TEventoMDFe::GerarAutor(xml::TXmlNode inf, const TInfEvento& ev)
{
    std::string autor = OnlyNumber(ev.CNPJCPF);
    if (autor.empty()) autor = ExtrairCNPJCPFChaveAcesso(ev.chMDFe);
    // An individual issuer's manifest (series 910 to 969) carries the CPF inside a 14-digit field.
    const long long serie = ExtrairSerieChaveAcesso(ev.chMDFe);
    if (autor.size() == 14 && serie >= 910 && serie <= 969) autor = autor.substr(3);
    if (autor.size() == 14) {
        AddNode(inf, tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
        if (!ValidarCNPJDFe(autor)) wAlerta("HP10", "CNPJ", "CNPJ(MF)", kAlertaInvalido);
    } else {
        AddNode(inf, tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF");
        if (!ValidarCPFDFe(autor)) wAlerta("HP11", "CPF", "CPF", kAlertaInvalido);
    }
}

void TEventoMDFe::GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev)
{
    xml::TXmlNode det = CreateElement(infEvento, "detEvento");
    // The writer's version, whatever the item's versaoEvento says.
    det.SetAttribute("versaoEvento", Versao);
    const TDetEvento& d = ev.detEvento;
    switch (ev.tpEvento) {
    case T::teCancelamento:
        AddNode(GerarGrupo(det, "evCancMDFe", ev), tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
        break;
    case T::teEncerramento: GerarEvEncMDFe(det, ev); break;
    case T::teInclusaoCondutor: GerarEvIncCondutorMDFe(det, ev); break;
    case T::teInclusaoDFe: GerarEvIncDFeMDFe(det, ev); break;
    case T::tePagamentoOperacao: GerarEvPagtoOperMDFe(det, ev); break;
    case T::teConfirmaServMDFe: GerarGrupo(det, "evConfirmaServMDFe", ev); break;
    case T::teAlteracaoPagtoServMDFe: GerarInfPag(GerarGrupo(det, "evAlteracaoPagtoServMDFe", ev), d.infPag); break;
    default: break;
    }
}

xml::TXmlNode TEventoMDFe::GerarGrupo(xml::TXmlNode det, std::string_view nome, const TInfEvento& ev,
                                      bool semProtocolo)
{
    xml::TXmlNode g = CreateElement(det, nome);
    AddNode(g, tcStr, "EP02", "descEvento", 4, 60, 1, ev.DescEvento());
    if (!semProtocolo) AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    return g;
}

void TEventoMDFe::GerarEvEncMDFe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = GerarGrupo(det, "evEncMDFe", ev);
    AddNode(g, tcDat, "EP04", "dtEnc", 10, 10, 1, d.dtEnc);
    AddNode(g, tcInt, "EP05", "cUF", 2, 2, 1, d.cUF);
    AddNode(g, tcInt, "EP06", "cMun", 7, 7, 1, d.cMun);
    if (d.indEncPorTerceiro == TIndicador::tiSim) AddNode(g, tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, "1");
}

void TEventoMDFe::GerarEvIncCondutorMDFe(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = GerarGrupo(det, "evIncCondutorMDFe", ev, true);
    xml::TXmlNode condutor = CreateElement(g, "condutor");
    AddNode(condutor, tcStr, "EP04", "xNome", 1, 60, 1, ev.detEvento.xNome);
    AddNode(condutor, tcStr, "EP05", "CPF", 11, 11, 1, ev.detEvento.CPF);
}

void TEventoMDFe::GerarEvIncDFeMDFe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = GerarGrupo(det, "evIncDFeMDFe", ev);
    AddNode(g, tcInt, "HP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega);
    AddNode(g, tcStr, "HP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega);
    for (const TInfDocCollectionItem& doc : d.infDoc) {
        xml::TXmlNode inf = CreateElement(g, "infDoc");
        AddNode(inf, tcInt, "HP07", "cMunDescarga", 7, 7, 1, doc.cMunDescarga);
        AddNode(inf, tcStr, "HP08", "xMunDescarga", 2, 60, 1, doc.xMunDescarga);
        AddNode(inf, tcStr, "HP09", "chNFe", 44, 44, 1, doc.chNFe);
    }
    AlertaLimiteOcorrencias(d.infDoc.Count(), kMaximoItens, "#1", "infDoc");
}

void TEventoMDFe::GerarEvPagtoOperMDFe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = GerarGrupo(det, "evPagtoOperMDFe", ev);
    xml::TXmlNode viagens = CreateElement(g, "infViagens");
    AddNode(viagens, tcInt, "EP04", "qtdViagens", 5, 5, 1, d.infViagens.qtdViagens);
    AddNode(viagens, tcInt, "EP04", "nroViagem", 5, 5, 1, d.infViagens.nroViagem);
    GerarInfPag(g, d.infPag);
}

void TEventoMDFe::GerarInfPag(xml::TXmlNode grupo, const TinfPagCollection& lista)
{
    for (const TinfPagCollectionItem& p : lista) {
        xml::TXmlNode g = CreateElement(grupo, "infPag");
        AddNode(g, tcStr, "HP07", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome");
        if (!p.idEstrangeiro.empty())
            AddNode(g, tcStr, "HP07", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
        else
            AddNodeCNPJCPF(g, "EP11", "EP12", p.CNPJCPF, true, true);

        for (const TCompCollectionItem& c : p.Comp) {
            xml::TXmlNode comp = CreateElement(g, "Comp");
            AddNode(comp, tcStr, "HP07", "tpComp", 2, 2, 1, TCompToStr(c.tpComp),
                    "Tipo de Componente de Pagamento do Frete");
            AddNode(comp, tcDe2, "HP08", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete");
            AddNode(comp, tcStr, "HP09", "xComp", 2, 60, 0, c.xComp,
                    "Descrição do Componente de Pagamento do Frete (Outros)");
        }
        AlertaLimiteOcorrencias(p.Comp.Count(), kMaximoItens, "#1", "Comp");

        AddNode(g, tcDe2, "HP08", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
        AddNode(g, tcStr, "HP09", "indPag", 1, 1, 1, TIndPagToStr(p.indPag), "Indicador da forma de pagamento");
        AddNode(g, tcDe2, "HP08", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento");
        if (p.indAntecipaAdiant == TIndicador::tiSim) AddNode(g, tcStr, "HP08", "indAntecipaAdiant", 1, 1, 1, "1");

        // Instalments belong to a payment on credit only; a cash payment drops any it holds.
        if (p.indPag == TIndPag::ipPrazo) {
            for (const TInfPrazoCollectionItem& pr : p.infPrazo) {
                xml::TXmlNode prazo = CreateElement(g, "infPrazo");
                AddNode(prazo, tcInt, "HP07", "nParcela", 3, 3, 1, pr.nParcela, "Numero da Parcela");
                AddNode(prazo, tcDat, "HP08", "dVenc", 10, 10, 1, pr.dVenc, "Data de vencimento");
                AddNode(prazo, tcDe2, "HP09", "vParcela", 1, 15, 1, pr.vParcela, "Valor da Parcela");
            }
            AlertaLimiteOcorrencias(p.infPrazo.Count(), kMaximoItens, "#1", "infPrazo");
        }

        AddNode(g, tcStr, "HP08", "tpAntecip", 1, 1, 0, TtpAntecipToStr(p.tpAntecip),
                "Tipo de Permissão de Antecipação das parcelas");
        GerarInfBanc(g, p.infBanc);
    }
    AlertaLimiteOcorrencias(lista.Count(), kMaximoItens, "#1", "infPag");
}

void TEventoMDFe::GerarInfBanc(xml::TXmlNode infPag, const TinfBanc& banco)
{
    // Exactly one way to pay: the PIX key, else the payment institution, else the bank.
    xml::TXmlNode g = CreateElement(infPag, "infBanc");
    if (!banco.PIX.empty()) {
        AddNode(g, tcStr, "HP19", "PIX", 2, 60, 1, banco.PIX);
    } else if (!banco.CNPJIPEF.empty()) {
        AddNode(g, tcStr, "HP19", "CNPJIPEF", 14, 14, 1, banco.CNPJIPEF,
                "CNPJ da Instituição de pagamento Eletrônico do Frete");
    } else {
        AddNode(g, tcStr, "HP19", "codBanco", 3, 5, 1, banco.codBanco, "Código do Banco");
        AddNode(g, tcStr, "HP19", "codAgencia", 1, 10, 1, banco.codAgencia, "Código da Agência");
    }
}

// --- File names --------------------------------------------------------------------------------------

std::string TEventoMDFe::ObterNomeArquivo(TREVuTipoEvento tipo) const
{
    std::string_view sufixo;
    switch (tipo) {
    case T::teCancelamento: sufixo = "-can-eve.xml"; break;
    case T::teEncerramento: sufixo = "-ped-eve.xml"; break;
    case T::teInclusaoCondutor:
    case T::teInclusaoDFe: sufixo = "-inc-eve.xml"; break;
    case T::tePagamentoOperacao: sufixo = "-pag-eve.xml"; break;
    case T::teConfirmaServMDFe: sufixo = "-ser-eve.xml"; break;
    case T::teAlteracaoPagtoServMDFe: sufixo = "-alt-eve.xml"; break;
    default: break;
    }
    if (sufixo.empty() || Evento.Count() == 0)
        throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    return Evento[0].InfEvento.chMDFe + std::string(sufixo);
}

}  // namespace mdfe
