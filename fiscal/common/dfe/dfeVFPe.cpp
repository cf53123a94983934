#include "fiscal/common/dfe/dfeVFPe.h"

#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/dfeLeitor.h"

#include "platform/rtl/SysUtils.h"

#include <initializer_list>

namespace {

using enum TREVuTipoCampo;

struct TParametroVFPe {
    const char* nome;
    Variant valor;
    TREVuTipoCampo tipo;
};

// The Integrador frame of one VFP-e method: the session, the component and method, the validator's
// key as constructor parameter, then the method's parameters, every value filtered.
std::string Quadro(int identificador, const char* metodo, const std::string& chaveValidador,
                   std::initializer_list<TParametroVFPe> parametros)
{
    TGerador g;
    g.Opcoes.IdentarXML = false;
    g.wGrupo("Integrador");
    g.wGrupo("Identificador");
    g.wCampo(tcStr, "", "Valor", 1, 99, 1, Variant(std::to_string(identificador)), "Valor do Identificador");
    g.wGrupo("/Identificador");
    g.wGrupo("Componente Nome=\"VFP-e\"");
    g.wGrupo(std::string("Metodo Nome=\"") + metodo + "\"");
    g.wGrupo("Construtor");
    g.wGrupo("Parametros");
    g.wGrupo("Parametro");
    g.wCampo(tcStr, "", "Nome", 1, 99, 1, Variant("chaveAcessoValidador"), "Nome do Construtor");
    g.wCampo(tcStr, "", "Valor", 1, 99, 1, Variant(chaveValidador), "Valor do Construtor");
    g.wGrupo("/Parametro");
    g.wGrupo("/Parametros");
    g.wGrupo("/Construtor");
    g.wGrupo("Parametros");
    for (const TParametroVFPe& p : parametros) {
        g.wGrupo("Parametro");
        g.wCampo(tcStr, "", "Nome", 1, 99, 1, Variant(p.nome), "Nome do Parâmetro");
        g.wCampo(p.tipo, "", "Valor", 1, 99, 1, p.valor, "Valor do Parâmetro", true);
        g.wGrupo("/Parametro");
    }
    g.wGrupo("/Parametros");
    g.wGrupo("/Metodo");
    g.wGrupo("/Componente");
    g.wGrupo("/Integrador");
    return g.ArquivoFormatoXML;
}

TLeitor LeitorDe(const std::string& texto)
{
    TLeitor l;
    l.Arquivo = texto;
    l.Grupo = texto;
    return l;
}

std::string Texto(TLeitor& l, const char* tag) { return l.rCampo(tcStr, tag).AsString(); }
int Inteiro(TLeitor& l, const char* tag) { return static_cast<int>(l.rCampo(tcInt, tag).AsInteger()); }
Currency Valor(TLeitor& l, const char* tag) { return l.rCampo(tcDe2, tag).AsCurrency(); }

// The retorno of an answer, or the whole text when it carries neither retorno nor Integrador.
std::string RetornoOuTexto(const std::string& texto, TIntegradorResposta& status)
{
    const std::string maiusculo = UpperCase(texto);
    if (maiusculo.find("RETORNO") == std::string::npos && maiusculo.find("INTEGRADOR") == std::string::npos)
        return texto;
    TLeitor l = LeitorDe(texto);
    const std::string r = Texto(l, "retorno");
    status.LerResposta(texto);
    return r;
}

}  // namespace

void TEnviarPagamento::Clear()
{
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = Currency();
    ValorTotalVenda = Currency();
}

std::string TEnviarPagamento::AsXMLString() const
{
    const bool comVirgula = !ChaveValorTotalComVirgula.empty() && ChaveAcessoValidador == ChaveValorTotalComVirgula;
    const TParametroVFPe total = comVirgula ? TParametroVFPe{"ValorTotalVenda", Variant(CurrToStr(ValorTotalVenda)), tcStr}
                                            : TParametroVFPe{"ValorTotalVenda", Variant(ValorTotalVenda), tcDe2};
    return Quadro(Identificador, "EnviarPagamento", ChaveAcessoValidador,
                  {{"ChaveRequisicao", Variant(ChaveRequisicao), tcStr},
                   {"Estabelecimento", Variant(Estabelecimento), tcStr},
                   {"SerialPos", Variant(SerialPOS), tcStr},
                   {"Cnpj", Variant(CNPJ), tcStr},
                   {"IcmsBase", Variant(IcmsBase), tcDe2},
                   total,
                   {"HabilitarMultiplosPagamentos", Variant(HabilitarMultiplosPagamentos), tcBoolStr},
                   {"HabilitarControleAntiFraude", Variant(HabilitarControleAntiFraude), tcBoolStr},
                   {"CodigoMoeda", Variant(CodigoMoeda), tcStr},
                   {"EmitirCupomNFCE", Variant(EmitirCupomNFCE), tcBoolStr},
                   {"OrigemPagamento", Variant(OrigemPagamento), tcStr}});
}

void TEnviarPagamento::SetAsXMLString(std::string_view texto)
{
    Clear();
    TLeitor l = LeitorDe(std::string(texto));
    Identificador = StrToInt(Texto(l, "identificador"));
    ChaveAcessoValidador = Texto(l, "chaveAcessoValidador");
    ChaveRequisicao = Texto(l, "chaveRequisicao");
    Estabelecimento = Texto(l, "Estabelecimento");
    CNPJ = Texto(l, "CNPJ");
    SerialPOS = Texto(l, "SerialPOS");
    IcmsBase = Valor(l, "IcmsBase");
    ValorTotalVenda = Valor(l, "ValorTotalVenda");
}

std::string TStatusPagamento::AsXMLString() const
{
    return Quadro(Identificador, "EnviarStatusPagamento", ChaveAcessoValidador,
                  {{"CodigoAutorizacao", Variant(CodigoAutorizacao), tcStr},
                   {"Bin", Variant(Bin), tcStr},
                   {"DonoCartao", Variant(DonoCartao), tcStr},
                   {"DataExpiracao", Variant(DataExpiracao), tcStr},
                   {"InstituicaoFinanceira", Variant(InstituicaoFinanceira), tcStr},
                   {"Parcelas", Variant(Parcelas), tcInt},
                   {"CodigoPagamento", Variant(CodigoPagamento), tcStr},
                   {"ValorPagamento", Variant(ValorPagamento), tcDe2},
                   {"idFila", Variant(IDFila), tcInt},
                   {"Tipo", Variant(Tipo), tcStr},
                   {"UltimosQuatroDigitos", Variant(UltimosQuatroDigitos), tcInt}});
}

std::string TVerificarStatusValidador::AsXMLString() const
{
    return Quadro(Identificador, "VerificarStatusValidador", ChaveAcessoValidador,
                  {{"idFila", Variant(IDFila), tcInt}, {"cnpj", Variant(CNPJ), tcStr}});
}

std::string TRespostaFiscal::AsXMLString() const
{
    return Quadro(Identificador, "RespostaFiscal", ChaveAcessoValidador,
                  {{"idFila", Variant(IDFila), tcInt},
                   {"ChaveAcesso", Variant(ChaveAcesso), tcStr},
                   {"Nsu", Variant(Nsu), tcStr},
                   {"NumerodeAprovacao", Variant(NumerodeAprovacao), tcStr},
                   {"Bandeira", Variant(Bandeira), tcStr},
                   {"Adquirente", Variant(Adquirente), tcStr},
                   {"CNPJ", Variant(CNPJ), tcStr},
                   {"ImpressaoFiscal", Variant(ImpressaoFiscal), tcStr},
                   {"NumeroDocumento", Variant(NumeroDocumento), tcStr}});
}

void TRespostaPagamento::Clear()
{
    IntegradorResposta.Clear();
    IDPagamento = 0;
    Mensagem.clear();
    StatusPagamento.clear();
    Retorno.clear();
}

void TRespostaPagamento::SetXML(std::string texto)
{
    m_xml = std::move(texto);
    Clear();
    TLeitor l = LeitorDe(m_xml);
    IDPagamento = Inteiro(l, "IDPagamento");
    Mensagem = Texto(l, "Mensagem");
    StatusPagamento = Texto(l, "StatusPagamento");
    Retorno = Texto(l, "retorno");
    IntegradorResposta.LerResposta(m_xml);
}

void TRespostaStatusPagamento::Clear()
{
    IntegradorResposta.Clear();
    Retorno.clear();
}

void TRespostaStatusPagamento::SetXML(std::string texto)
{
    m_xml = std::move(texto);
    Clear();
    Retorno = RetornoOuTexto(m_xml, IntegradorResposta);
}

void TRespostaVerificarStatusValidador::Clear()
{
    const std::string xml = std::move(m_xml);
    *this = {};
    m_xml = xml;
}

void TRespostaVerificarStatusValidador::SetXML(std::string texto)
{
    m_xml = std::move(texto);
    Clear();
    TLeitor l = LeitorDe(m_xml);
    CodigoAutorizacao = Texto(l, "CodigoAutorizacao");
    Bin = Texto(l, "Bin");
    DonoCartao = Texto(l, "DonoCartao");
    DataExpiracao = Texto(l, "DataExpiracao");
    InstituicaoFinanceira = Texto(l, "InstituicaoFinanceira");
    Parcelas = Inteiro(l, "Parcelas");
    UltimosQuatroDigitos = Inteiro(l, "UltimosQuatroDigitos");
    CodigoPagamento = Texto(l, "CodigoPagamento");
    ValorPagamento = Valor(l, "ValorPagamento");
    IDFila = Inteiro(l, "idFila");
    Tipo = Texto(l, "Tipo");
    Retorno = Texto(l, "retorno");
    IntegradorResposta.LerResposta(m_xml);
}

void TRetornoRespostaFiscal::Clear()
{
    IntegradorResposta.Clear();
    IdRespostaFiscal.clear();
}

void TRetornoRespostaFiscal::SetXML(std::string texto)
{
    m_xml = std::move(texto);
    Clear();
    IdRespostaFiscal = RetornoOuTexto(m_xml, IntegradorResposta);
}
