// The events of a batch read from an INI or a JSON description.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace {

using T = TREVuTipoEvento;

// --- shared ---------------------------------------------------------------------------------------

// A decimal written with "," or "." (the last of several separators counts, the others are
// thousands); 0 for a text that is not a number.
std::string TextoDecimal(const std::string& texto)
{
    std::string t = Trim(texto);
    const auto ultimo = t.find_last_of(".,");
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '.' || t[i] == ',') {
            if (i == ultimo) r += '.';
        } else {
            r += t[i];
        }
    }
    return r;
}

double Numero(const std::string& texto)
{
    const std::string t = TextoDecimal(texto);
    double v = 0;
    return TryStrToFloat(t, v, TFormatSettings::Invariant()) ? v : 0;
}

Currency Valor(const std::string& texto)
{
    const std::string t = TextoDecimal(texto);
    Currency v;
    return TryStrToCurr(t, v, TFormatSettings::Invariant()) ? v : Currency();
}

bool TemDigito(const std::string& s)
{
    return s.find_first_of("0123456789") != std::string::npos;
}

std::string Tres(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

template <class Conv>
auto Codigo(Conv conv, const std::string& s)
{
    bool ok = false;
    return conv(ok, s);
}

TREVuTipoEvento TipoEvento(const std::string& s)
{
    bool ok = false;
    const TREVuTipoEvento t = StrToTpEventoNFe(ok, s);
    return ok ? t : T::teNaoMapeado;
}

// --- INI ------------------------------------------------------------------------------------------

class TLeitorIni {
public:
    explicit TLeitorIni(const std::string& texto) : m_ini("") { m_ini.SetStrings(texto); }

    std::string S(const std::string& sec, const std::string& chave, const std::string& padrao = {}) const
    {
        return m_ini.ReadString(sec, chave, padrao);
    }
    int I(const std::string& sec, const std::string& chave, int padrao) const
    {
        return StrToIntDef(Trim(S(sec, chave)), padrao);
    }
    // The computer's date and time, "" or "0" for no date.
    TDateTime D(const std::string& sec, const std::string& chave) const
    {
        const std::string t = Trim(S(sec, chave));
        TDateTime r;
        if (t.empty() || t == "0" || !TryStrToDateTime(t, r, TFormatSettings::PtBR())) return TDateTime();
        return r;
    }
    double N(const std::string& sec, const std::string& chave) const { return Numero(S(sec, chave)); }
    Currency V(const std::string& sec, const std::string& chave) const { return Valor(S(sec, chave)); }
    bool Existe(const std::string& sec) const { return m_ini.SectionExists(sec); }
    bool Tem(const std::string& sec, const std::string& chave) const { return m_ini.ValueExists(sec, chave); }
    TdfeTipoAutor Autor(const std::string& sec, const char* padrao = "1") const
    {
        return Codigo(StrToTipoAutor, S(sec, "tpAutor", padrao));
    }

private:
    TMemIniFile m_ini;
};

// The items of a tax-reform list: sections `secao`001, 002 ... until one without nItem; `preencher`
// reads the rest of item n (and its stock section of the same number).
template <class Lista, class Preencher>
void ItensIni(const TLeitorIni& ini, const std::string& secao, Lista& lista, Preencher preencher)
{
    for (int n = 1; n <= 999; ++n) {
        const std::string sec = secao + Tres(n);
        const std::string nItem = Trim(ini.S(sec, "nItem"));
        if (nItem.empty()) break;
        auto& item = lista.New();
        item.nItem = StrToIntDef(nItem, 0);
        preencher(item, sec, "gControleEstoque" + Tres(n), n);
    }
}

template <class Lista, class Estoque>
void ItensComEstoqueIni(const TLeitorIni& ini, const std::string& secao, Lista& lista, double Estoque::*quantidade,
                        const char* chaveQuantidade, std::string Estoque::*unidade, const char* chaveUnidade)
{
    ItensIni(ini, secao, lista, [&](auto& i, const std::string& sec, const std::string& est, int) {
        i.vIBS = ini.N(sec, "vIBS");
        i.vCBS = ini.N(sec, "vCBS");
        i.gControleEstoque.*quantidade = ini.N(est, chaveQuantidade);
        i.gControleEstoque.*unidade = ini.S(est, chaveUnidade);
    });
}

void LerCredPresIni(const TLeitorIni& ini, const std::string& sec, TgIBSgCBS& g)
{
    if (!ini.Existe(sec)) return;
    g.cCredPres = StrToTcCredPres(ini.S(sec, "cCredPres"));
    g.pCredPres = ini.N(sec, "pCredPres");
    g.vCredPres = ini.N(sec, "vCredPres");
}

void LerDetalheIni(const TLeitorIni& ini, const std::string& sec, TInfEvento& ev)
{
    TDetEvento& d = ev.detEvento;
    if (ev.tpEvento == T::teEPECNFe) {
        d.tpAutor = ini.Autor(sec);
        d.dhEmi = ini.D(sec, "dhEmi");
        d.tpNF = Codigo(StrToTpNF, ini.S(sec, "tpNF", "1"));
        d.IE = ini.S(sec, "IE");
        d.dest.UF = ini.S("DEST", "DestUF");
        d.dest.CNPJCPF = ini.S("DEST", "DestCNPJCPF");
        d.dest.IE = ini.S("DEST", "DestIE");
        d.vNF = ini.V(sec, "vNF");
        d.vICMS = ini.V(sec, "vICMS");
        d.vST = ini.V(sec, "vST");
        return;
    }
    d.xCorrecao = ini.S(sec, "xCorrecao");
    d.SetxCondUso(ini.S(sec, "xCondUso"));
    d.nProt = ini.S(sec, "nProt");
    d.xJust = ini.S(sec, "xJust");
    d.chNFeRef = ini.S(sec, "chNFeRef");
    d.nProtEvento = ini.S(sec, "nProtEvento");
    switch (ev.tpEvento) {
    case T::tePedProrrog1:
    case T::tePedProrrog2:
        for (int n = 1; n <= 999; ++n) {
            const std::string s = "itemPedido" + Tres(n);
            const std::string q = ini.S(s, "qtdeItem");
            if (!TemDigito(q)) break;
            TitemPedidoCollectionItem& item = d.itemPedido.New();
            item.qtdeItem = Valor(q);
            item.numItem = ini.I(s, "numItem", 0);
        }
        break;
    case T::teCanPedProrrog1:
    case T::teCanPedProrrog2:
        d.idPedidoCancelado = ini.S(sec, "idPedidoCancelado");
        break;
    case T::teComprEntregaNFe:
        d.tpAutor = ini.Autor(sec);
        d.dhEntrega = ini.D(sec, "dhEntrega");
        d.nDoc = ini.S(sec, "nDoc");
        d.xNome = ini.S(sec, "xNome");
        d.latGPS = ini.N(sec, "latGPS");
        d.longGPS = ini.N(sec, "longGPS");
        d.hashComprovante = ini.S(sec, "hashComprovante");
        d.dhHashComprovante = ini.D(sec, "dhHashComprovante");
        break;
    case T::teCancComprEntregaNFe:
        d.tpAutor = ini.Autor(sec);
        break;
    case T::teAtorInteressadoNFe:
        d.tpAutor = ini.Autor(sec);
        d.tpAutorizacao = ini.Tem(sec, "tpAutorizacao") ? Codigo(StrToAutorizacao, ini.S(sec, "tpAutorizacao"))
                                                         : TAutorizacao::taNaoInformar;
        for (int n = 1; n <= 99; ++n) {
            char s[16];
            std::snprintf(s, sizeof s, "autXML%02d", n);
            const std::string doc = OnlyNumber(ini.S(s, "CNPJCPF"));
            if (doc.empty()) break;
            d.autXML.New().CNPJCPF = doc;
        }
        break;
    case T::teInsucessoEntregaNFe:
        d.cOrgaoAutor = ini.I(sec, "cOrgaoAutor", 92);
        d.dhTentativaEntrega = ini.D(sec, "dhTentativaEntrega");
        d.nTentativa = ini.I(sec, "nTentativa", 1);
        d.tpMotivo = Codigo(StrToTpMotivo, ini.S(sec, "tpMotivo", "1"));
        d.xJustMotivo = ini.S(sec, "xJustMotivo");
        d.latGPS = ini.N(sec, "latGPS");
        d.longGPS = ini.N(sec, "longGPS");
        d.hashTentativaEntrega = ini.S(sec, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = ini.D(sec, "dhHashTentativaEntrega");
        d.UF = ini.S(sec, "UF");
        break;
    case T::teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = ini.I(sec, "cOrgaoAutor", 92);
        break;
    case T::teConcFinanceira:
        for (int n = 1; n <= 999; ++n) {
            const std::string s = "detPag" + Tres(n);
            if (!TemDigito(ini.S(s, "vPag"))) break;
            TdetPagCollectionItem& p = d.detPag.New();
            p.indPag = Codigo(StrToIndPag, ini.S(s, "indPag"));
            p.tPag = Codigo(StrToFormaPagamento, ini.S(s, "tPag", "01"));
            p.xPag = ini.S(s, "xPag");
            p.vPag = ini.V(s, "vPag");
            p.dPag = ini.D(s, "dPag");
            p.CNPJPag = ini.S(s, "CNPJPag");
            p.UFPag = ini.S(s, "UFPag");
            p.CNPJIF = ini.S(s, "CNPJIF");
            p.tBand = Codigo(StrToBandeiraCartao, ini.S(s, "tBand"));
            p.cAut = ini.S(s, "cAut");
            p.CNPJReceb = ini.S(s, "CNPJReceb");
            p.UFReceb = ini.S(s, "UFReceb");
        }
        break;
    case T::teCancGenerico:
        d.tpEventoAut = ini.S(sec, "tpEventoAut");
        break;
    case T::tePagIntegLibCredPresAdq:
        d.tpAutor = ini.Autor(sec);
        break;
    case T::teImporALCZFM:
        d.tpAutor = ini.Autor(sec);
        ItensComEstoqueIni(ini, "gConsumo", d.gConsumoZFM, &TgControleEstoqueZFM::qtde, "qtde",
                           &TgControleEstoqueZFM::unidade, "unidade");
        break;
    case T::tePerecPerdaRouboFurtoTranspContratFornec:
        d.tpAutor = ini.Autor(sec);
        ItensIni(ini, "gPerecimento", d.gPerecimentoForn,
                 [&](TgPerecimentoFornCollectionItem& i, const std::string& s, const std::string& est, int) {
                     i.vIBS = ini.N(s, "vIBS");
                     i.vCBS = ini.N(s, "vCBS");
                     i.gControleEstoque.qPerecimento = ini.N(est, "qPerecimento");
                     i.gControleEstoque.uPerecimento = ini.S(est, "uPerecimento");
                     i.gControleEstoque.vIBS = ini.N(est, "vIBS");
                     i.gControleEstoque.vCBS = ini.N(est, "vCBS");
                 });
        break;
    case T::teFornecNaoRealizPagAntec:
        d.tpAutor = ini.Autor(sec);
        ItensComEstoqueIni(ini, "gItemNaoFornecido", d.gItemNaoFornecido,
                           &TgControleEstoqueItemNaoFornecido::qNaoFornecida, "qNaoFornecida",
                           &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "uNaoFornecida");
        break;
    case T::teSolicApropCredPres:
        d.tpAutor = ini.Autor(sec);
        ItensIni(ini, "gCredPres", d.gCredPres, [&](TgCredPresCollectionItem& i, const std::string& s, const std::string&, int n) {
            i.vBC = ini.N(s, "vBC");
            LerCredPresIni(ini, "gIBS" + Tres(n), i.gIBS);
            LerCredPresIni(ini, "gCBS" + Tres(n), i.gCBS);
        });
        break;
    case T::teDestItemConsPessoal:
        d.tpAutor = ini.Autor(sec);
        ItensIni(ini, "gConsumo", d.gConsumo, [&](TgConsumoCollectionItem& i, const std::string& s, const std::string& est, int n) {
            i.vIBS = ini.N(s, "vIBS");
            i.vCBS = ini.N(s, "vCBS");
            i.gControleEstoque.qConsumo = ini.N(est, "qConsumo");
            i.gControleEstoque.uConsumo = ini.S(est, "uConsumo");
            const std::string ref = "DFeReferenciado" + Tres(n);
            i.DFeReferenciado.nItem = ini.I(ref, "nItem", 0);
            i.DFeReferenciado.chaveAcesso = ini.S(ref, "chaveAcesso");
        });
        break;
    case T::tePerecPerdaRouboFurtoTranspContratAqu:
        d.tpAutor = ini.Autor(sec);
        ItensComEstoqueIni(ini, "gPerecimento", d.gPerecimento, &TgControleEstoquePerecimento::qPerecimento,
                           "qPerecimento", &TgControleEstoquePerecimento::uPerecimento, "uPerecimento");
        break;
    case T::teAceiteDebitoApuracaoNotaCredito:
        d.tpAutor = ini.Autor(sec);
        d.indAceitacao = StrToTIndAceitacao(ini.S(sec, "indAceitacao", "0"));
        break;
    case T::teImobilizacaoItem:
        d.tpAutor = ini.Autor(sec);
        ItensComEstoqueIni(ini, "gImobilizacao", d.gImobilizacao, &TgControleEstoqueImobilizacao::qImobilizado,
                           "qImobilizado", &TgControleEstoqueImobilizacao::uImobilizado, "uImobilizado");
        break;
    case T::teSolicApropCredCombustivel:
        d.tpAutor = ini.Autor(sec);
        ItensComEstoqueIni(ini, "gConsumoComb", d.gConsumoComb, &TgControleEstoqueComb::qComb, "qComb",
                           &TgControleEstoqueComb::uComb, "uComb");
        break;
    case T::teSolicApropCredBensServicos:
        d.tpAutor = ini.Autor(sec);
        ItensIni(ini, "gCredito", d.gCredito, [&](TgCreditoCollectionItem& i, const std::string& s, const std::string&, int) {
            i.vCredIBS = ini.N(s, "vCredIBS");
            i.vCredCBS = ini.N(s, "vCredCBS");
        });
        break;
    case T::teManifPedTransfCredIBSSucessao:
    case T::teManifPedTransfCredCBSSucessao:
        d.tpAutor = ini.Autor(sec, "8");
        d.indAceitacao = StrToTIndAceitacao(ini.S(sec, "indAceitacao"));
        break;
    case T::teAtualizacaoDataPrevisaoEntrega:
        d.tpAutor = ini.Autor(sec);
        d.dPrevEntrega = ini.D(sec, "dPrevEntrega");
        break;
    default:
        break;
    }
}

// --- JSON -----------------------------------------------------------------------------------------

using J = TREVuJsonValor;

std::string Tx(const J& o, std::string_view k) { return o[k].AsTexto(); }
int In(const J& o, std::string_view k) { return static_cast<int>(o[k].AsInteiro(0)); }
double Nu(const J& o, std::string_view k) { return Numero(o[k].AsTexto()); }
Currency Va(const J& o, std::string_view k) { return Valor(o[k].AsTexto()); }
TDateTime Dh(const J& o, std::string_view k)
{
    try {
        return LerDataHoraXml(Trim(o[k].AsTexto())).DataHora;
    } catch (const std::exception&) {
        return TDateTime();
    }
}

template <class Lista, class Preencher>
void ItensJson(const J& det, std::string_view nome, Lista& lista, Preencher preencher)
{
    for (const J& o : det[nome].Itens()) {
        if (!o.IsObjeto()) continue;
        auto& item = lista.New();
        item.nItem = In(o, "nItem");
        preencher(item, o, o["gControleEstoque"]);
    }
}

template <class Lista, class Estoque>
void ItensComEstoqueJson(const J& det, std::string_view nome, Lista& lista, double Estoque::*quantidade,
                         std::string_view chaveQuantidade, std::string Estoque::*unidade, std::string_view chaveUnidade)
{
    ItensJson(det, nome, lista, [&](auto& i, const J& o, const J& est) {
        i.vIBS = Nu(o, "vIBS");
        i.vCBS = Nu(o, "vCBS");
        i.gControleEstoque.*quantidade = Nu(est, chaveQuantidade);
        i.gControleEstoque.*unidade = Tx(est, chaveUnidade);
    });
}

void AutorJson(const J& det, TDetEvento& d, bool comTipo = true)
{
    d.cOrgaoAutor = In(det, "cOrgaoAutor");
    if (comTipo) d.tpAutor = Codigo(StrToTipoAutor, Tx(det, "tpAutor"));
    d.verAplic = Tx(det, "verAplic");
}

void LerCredPresJson(const J& o, TgIBSgCBS& g)
{
    if (!o.IsObjeto()) return;
    g.cCredPres = StrToTcCredPres(Tx(o, "cCredPres"));
    g.pCredPres = Nu(o, "pCredPres");
    g.vCredPres = Nu(o, "vCredPres");
}

void LerDetalheJson(const J& det, TInfEvento& ev)
{
    TDetEvento& d = ev.detEvento;
    d.versao = Tx(det, "versao");
    d.descEvento = Tx(det, "descEvento");
    switch (ev.tpEvento) {
    case T::teCCe:
        d.xCorrecao = Tx(det, "xCorrecao");
        d.SetxCondUso(Tx(det, "xCondUso"));
        break;
    case T::teCancelamento:
        d.nProt = Tx(det, "nProt");
        d.xJust = Tx(det, "xJust");
        break;
    case T::teManifDestDesconhecimento:
    case T::teManifDestOperNaoRealizada:
        d.xJust = Tx(det, "xJust");
        break;
    case T::teEPECNFe: {
        AutorJson(det, d);
        d.dhEmi = Dh(det, "dhEmi");
        d.tpNF = Codigo(StrToTpNF, Tx(det, "tpNF"));
        d.IE = Tx(det, "IE");
        d.vNF = Va(det, "vNF");
        d.vICMS = Va(det, "vICMS");
        const J& dest = det["dest"];
        if (dest.IsObjeto()) {
            d.dest.UF = Tx(dest, "UF");
            d.dest.CNPJCPF = Tx(dest, "CNPJCPF");
            d.dest.idEstrangeiro = Tx(dest, "idEstrangeiro");
            d.dest.IE = Tx(dest, "IE");
            // An NF-e's EPEC holds its values inside dest.
            if (d.vNF == Currency() && d.vICMS == Currency()) {
                d.vNF = Va(dest, "vNF");
                d.vICMS = Va(dest, "vICMS");
                d.vST = Va(dest, "vST");
            }
        }
        break;
    }
    case T::tePedProrrog1:
    case T::tePedProrrog2:
        d.nProt = Tx(det, "nProt");
        for (const J& o : det["itemPedido"].Itens()) {
            if (!o.IsObjeto()) continue;
            TitemPedidoCollectionItem& item = d.itemPedido.New();
            item.numItem = In(o, "numItem");
            item.qtdeItem = Va(o, "qtdeItem");
        }
        break;
    case T::teCanPedProrrog1:
    case T::teCanPedProrrog2:
        d.idPedidoCancelado = Tx(det, "idPedidoCancelado");
        d.nProt = Tx(det, "nProt");
        break;
    case T::teCancSubst:
        AutorJson(det, d);
        d.nProt = Tx(det, "nProt");
        d.xJust = Tx(det, "xJust");
        d.chNFeRef = Tx(det, "chNFeRef");
        break;
    case T::teComprEntregaNFe:
        AutorJson(det, d);
        d.dhEntrega = Dh(det, "dhEntrega");
        d.nDoc = Tx(det, "nDoc");
        d.xNome = Tx(det, "xNome");
        d.latGPS = Nu(det, "latGPS");
        d.longGPS = Nu(det, "longGPS");
        d.hashComprovante = Tx(det, "hashComprovante");
        d.dhHashComprovante = Dh(det, "dhHashComprovante");
        break;
    case T::teCancComprEntregaNFe:
        AutorJson(det, d);
        d.nProtEvento = Tx(det, "nProtEvento");
        break;
    case T::teAtorInteressadoNFe:
        AutorJson(det, d);
        d.tpAutorizacao = Codigo(StrToAutorizacao, Tx(det, "tpAutorizacao"));
        d.SetxCondUso(Tx(det, "xCondUso"));
        if (det["autXML"].IsObjeto()) d.autXML.New().CNPJCPF = Tx(det["autXML"], "CNPJCPF");
        break;
    case T::teInsucessoEntregaNFe:
        AutorJson(det, d, false);
        d.dhTentativaEntrega = Dh(det, "dhTentativaEntrega");
        d.nTentativa = In(det, "nTentativa");
        d.tpMotivo = Codigo(StrToTpMotivo, Tx(det, "tpMotivo"));
        d.xJustMotivo = Tx(det, "xJustMotivo");
        d.latGPS = Nu(det, "latGPS");
        d.longGPS = Nu(det, "longGPS");
        d.hashTentativaEntrega = Tx(det, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = Dh(det, "dhHashTentativaEntrega");
        break;
    case T::teCancInsucessoEntregaNFe:
        AutorJson(det, d, false);
        d.nProtEvento = Tx(det, "nProtEvento");
        break;
    case T::teConcFinanceira:
        d.verAplic = Tx(det, "verAplic");
        for (const J& o : det["detPag"].Itens()) {
            if (!o.IsObjeto()) continue;
            TdetPagCollectionItem& p = d.detPag.New();
            p.indPag = StrToIndicadorPagamento(Tx(o, "indPag"));
            p.tPag = Codigo(StrToFormaPagamento, Tx(o, "tPag"));
            p.xPag = Tx(o, "xPag");
            p.vPag = Va(o, "vPag");
            p.dPag = Dh(o, "dPag");
            p.CNPJPag = Tx(o, "CNPJPag");
            p.UFPag = Tx(o, "UFPag");
            p.CNPJIF = Tx(o, "CNPJIF");
            p.tBand = Codigo(StrToBandeiraCartao, Tx(o, "tBand"));
            p.cAut = Tx(o, "cAut");
            p.CNPJReceb = Tx(o, "CNPJReceb");
            p.UFReceb = Tx(o, "UFReceb");
        }
        break;
    case T::teCancConcFinanceira:
        d.verAplic = Tx(det, "verAplic");
        d.nProtEvento = Tx(det, "nProtEvento");
        break;
    case T::teCancGenerico:
        AutorJson(det, d, false);
        d.nProtEvento = Tx(det, "nProtEvento");
        d.tpEventoAut = Tx(det, "tpEventoAut");
        break;
    case T::tePagIntegLibCredPresAdq:
        AutorJson(det, d);
        break;
    case T::teImporALCZFM:
        AutorJson(det, d);
        ItensComEstoqueJson(det, "gConsumo", d.gConsumoZFM, &TgControleEstoqueZFM::qtde, "qtde",
                            &TgControleEstoqueZFM::unidade, "unidade");
        break;
    case T::tePerecPerdaRouboFurtoTranspContratFornec:
        AutorJson(det, d);
        ItensJson(det, "gPerecimento", d.gPerecimentoForn, [](TgPerecimentoFornCollectionItem& i, const J& o, const J& est) {
            i.vIBS = Nu(o, "vIBS");
            i.vCBS = Nu(o, "vCBS");
            i.gControleEstoque.qPerecimento = Nu(est, "qPerecimento");
            i.gControleEstoque.uPerecimento = Tx(est, "uPerecimento");
            i.gControleEstoque.vIBS = Nu(est, "vIBS");
            i.gControleEstoque.vCBS = Nu(est, "vCBS");
        });
        break;
    case T::teFornecNaoRealizPagAntec:
        AutorJson(det, d);
        ItensComEstoqueJson(det, "gItemNaoFornecido", d.gItemNaoFornecido,
                            &TgControleEstoqueItemNaoFornecido::qNaoFornecida, "qNaoFornecida",
                            &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "uNaoFornecida");
        break;
    case T::teSolicApropCredPres:
        AutorJson(det, d);
        ItensJson(det, "gCredPres", d.gCredPres, [](TgCredPresCollectionItem& i, const J& o, const J&) {
            i.vBC = Nu(o, "vBC");
            LerCredPresJson(o["gIBS"], i.gIBS);
            LerCredPresJson(o["gCBS"], i.gCBS);
        });
        break;
    case T::teDestItemConsPessoal:
        AutorJson(det, d);
        ItensJson(det, "gConsumo", d.gConsumo, [](TgConsumoCollectionItem& i, const J& o, const J& est) {
            i.vIBS = Nu(o, "vIBS");
            i.vCBS = Nu(o, "vCBS");
            if (!est.IsObjeto()) return;
            i.gControleEstoque.qConsumo = Nu(est, "qConsumo");
            i.gControleEstoque.uConsumo = Tx(est, "uConsumo");
            const J& ref = o["DFeReferenciado"];
            i.DFeReferenciado.nItem = In(ref, "nItem");
            i.DFeReferenciado.chaveAcesso = Tx(ref, "chaveAcesso");
        });
        break;
    case T::tePerecPerdaRouboFurtoTranspContratAqu:
        AutorJson(det, d);
        ItensComEstoqueJson(det, "gPerecimento", d.gPerecimento, &TgControleEstoquePerecimento::qPerecimento,
                            "qPerecimento", &TgControleEstoquePerecimento::uPerecimento, "uPerecimento");
        break;
    case T::teAceiteDebitoApuracaoNotaCredito:
    case T::teManifPedTransfCredIBSSucessao:
    case T::teManifPedTransfCredCBSSucessao:
        AutorJson(det, d);
        d.indAceitacao = StrToTIndAceitacao(Tx(det, "indAceitacao"));
        break;
    case T::teImobilizacaoItem:
        AutorJson(det, d);
        ItensComEstoqueJson(det, "gImobilizacao", d.gImobilizacao, &TgControleEstoqueImobilizacao::qImobilizado,
                            "qImobilizado", &TgControleEstoqueImobilizacao::uImobilizado, "uImobilizado");
        break;
    case T::teSolicApropCredCombustivel:
        AutorJson(det, d);
        ItensComEstoqueJson(det, "gConsumoComb", d.gConsumoComb, &TgControleEstoqueComb::qComb, "qComb",
                            &TgControleEstoqueComb::uComb, "uComb");
        break;
    case T::teSolicApropCredBensServicos:
        AutorJson(det, d);
        ItensJson(det, "gCredito", d.gCredito, [](TgCreditoCollectionItem& i, const J& o, const J&) {
            i.vCredIBS = Nu(o, "vCredIBS");
            i.vCredCBS = Nu(o, "vCredCBS");
        });
        break;
    case T::teAtualizacaoDataPrevisaoEntrega:
        AutorJson(det, d);
        d.dPrevEntrega = Dh(det, "dPrevEntrega");
        break;
    default:
        break;
    }
}

} // namespace

bool TEventoNFe::LerFromIni(const std::string& textoOuArquivo, bool CCe)
{
    Evento.Clear();
    const TLeitorIni ini(LerIniArquivoOuString(textoOuArquivo));
    const std::string lote = ini.Tem("EVENTO", "idLote") ? ini.S("EVENTO", "idLote") : ini.S("CCE", "idLote", "0");
    idLote = StrToInt64Def(Trim(lote), 0);
    for (int n = 1; n <= 999; ++n) {
        const std::string sec = "EVENTO" + Tres(n);
        const std::string chave = ini.S(sec, "chNFe");
        if (Trim(chave).empty()) break;
        TInfEvento& ev = Evento.New().InfEvento;
        ev.SetcOrgao(ini.I(sec, "cOrgao", 0));
        ev.CNPJ = ini.S(sec, "CNPJ");
        ev.chNFe = chave;
        ev.dhEvento = ini.D(sec, "dhEvento");
        ev.tpEvento = CCe ? T::teCCe : TipoEvento(ini.S(sec, "tpEvento"));
        ev.nSeqEvento = ini.I(sec, "nSeqEvento", 1);
        ev.versaoEvento = ini.S(sec, "versaoEvento", "1.00");
        ev.detEvento.cOrgaoAutor = ini.I(sec, "cOrgaoAutor", 0);
        ev.detEvento.verAplic = ini.S(sec, "verAplic", "1.0");
        LerDetalheIni(ini, sec, ev);
    }
    return true;
}

bool TEventoNFe::LerFromJSON(const std::string& textoOuArquivo)
{
    std::string texto = textoOuArquivo;
    if (PareceNomeArquivo(texto) && FileExists(Trim(texto))) texto = ReadTextFile(Trim(texto));
    const std::string t = Trim(texto);
    const bool forma = t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
    if (!forma) throw Exception("String JSON informada não é válida");
    J raiz;
    try {
        raiz = J::Ler(t);
    } catch (const std::exception&) {
        throw Exception("Objeto JSON incorreto ou inválido");
    }
    if (!raiz.IsObjeto()) throw Exception("Objeto JSON incorreto ou inválido");
    const J& env = raiz["envEvento"];
    if (!env.IsObjeto()) throw Exception("Objeto JSON incorreto. Chave \"envEvento\" não encontrada");
    const J& eventos = env["evento"];
    if (!eventos.IsArray()) throw Exception("Objeto JSON incorreto. Chave \"evento\" não encontrada");

    idLote = StrToInt64Def(Trim(env["idLote"].AsTexto()), 0);
    Evento.Clear();
    for (const J& e : eventos.Itens()) {
        if (!e.IsObjeto()) continue;
        if (!e["versao"].IsNull()) Versao = e["versao"].AsTexto();
        const J& inf = e["infEvento"];
        if (!inf.IsObjeto()) continue;
        TInfEvento& ev = Evento.New().InfEvento;
        ev.SetcOrgao(In(inf, "cOrgao"));
        ev.CNPJ = Tx(inf, "CNPJ");
        ev.chNFe = Tx(inf, "chNFe");
        ev.dhEvento = Dh(inf, "dhEvento");
        ev.tpEvento = TipoEvento(Tx(inf, "tpEvento"));
        ev.nSeqEvento = StrToIntDef(Trim(Tx(inf, "nSeqEvento")), 1);
        ev.versaoEvento = Trim(Tx(inf, "versaoEvento")).empty() ? "1.00" : Tx(inf, "versaoEvento");
        if (inf["detEvento"].IsObjeto()) LerDetalheJson(inf["detEvento"], ev);
    }
    return true;
}
