// The parties and places of the NF-e writer: emit, avulsa, dest, retirada, entrega and autXML, with
// the municipality resolution of their addresses.

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIBGE.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr std::string_view kHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

std::string IEouIsento(const std::string& ie)
{
    return Trim(ie) == "ISENTO" ? std::string("ISENTO") : OnlyNumber(ie);
}

}  // namespace

TNFeXmlWriter::TMunicipio TNFeXmlWriter::ResolverMunicipioUF(int cMun, const std::string& xMun, const std::string& uf,
                                                              int cPais)
{
    TMunicipio m;
    if (cPais == 0 || cPais == 1058) {
        m.cMun = cMun;
        m.xMun = xMun;
        m.UF = uf;
    } else {
        m.cMun = 9999999;
        m.xMun = "EXTERIOR";
        m.UF = "EX";
    }
    const TNFeXmlWriterOptions& o = NFeOpcoes();
    if (!o.NormatizarMunicipios) return m;

    if (!m_ibge) {
        // Only the city table kept in that folder is read: nothing is fetched while a document is written.
        // The "source" hands back what the table already holds, so a missing state or city is
        // simply not found.
        m_ibge = std::make_unique<TREVuIBGE>(TREVuIBGEFonte{[this] { return m_ibge->ListaUFs; },
                                                            [](int) { return std::vector<TREVuIBGECidade>(); }});
        m_ibge->SetIgnorarCaixaEAcentos(true);
        m_ibge->CacheArquivo = IncludeTrailingPathDelimiter(o.PathArquivoMunicipios) + "REVuIBGE.txt";
    }
    if (m.cMun == 0 && m.xMun != "EXTERIOR") {
        try {
            m.cMun = m_ibge->BuscarPorNome(m.xMun, m.UF, true) > 0 ? m_ibge->Cidades.front().CodMunicipio : 0;
        } catch (const Exception&) {
            m.cMun = 0;
        }
    } else if (Trim(m.xMun).empty() && m.cMun != 9999999) {
        if (m_ibge->BuscarPorCodigo(m.cMun) == 0)
            throw EREVuDFeException("Município com código " + std::to_string(m.cMun) +
                                    " não encontrado na tabela de cidades");
        m.xMun = m_ibge->Cidades.front().Municipio;
        m.UF = m_ibge->Cidades.front().UF;
    }
    return m;
}

void TNFeXmlWriter::GerarEmit(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TEmit& e = m_nfe.Emit;
    xml::TXmlNode g = Grupo(infNFe, "emit");
    AddNodeCNPJCPF(g, "C02", "C02a", e.CNPJCPF, true, true);
    AddNode(g, tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
    AddNode(g, tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");
    GerarEnderEmit(g);
    AddNode(g, tcStr, "C17", "IE", 0, 14, 1, IEouIsento(e.IE), "Inscrição Estadual");
    if (NFeOpcoes().ValidarInscricoes && m_nfe.Ide.procEmi != TREVuProcessoEmissao::peAvulsaFisco) {
        if (Trim(e.IE).empty())
            wAlerta("C17", "IE", "Inscrição Estadual", kAlertaVazio);
        else if (!ValidarIEDFe(e.IE, CUFtoUF(m_nfe.Ide.cUF)))
            wAlerta("C17", "IE", "Inscrição Estadual", kAlertaInvalido);
    }
    AddNode(g, tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário");
    AddNode(g, tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
    if (!e.IM.empty())
        AddNode(g, tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE, "Classificação Nacional de Atividades Econômicas");
    if (DesdeVersao(2.00)) AddNode(g, tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(e.CRT), "Código de Regime Tributário");
}

void TNFeXmlWriter::GerarLogradouro(xml::TXmlNode g, const TEnderecoNFe& e, const TMunicipio& m, char letra,
                                    int minBairro)
{
    using enum TREVuTipoCampo;
    const auto id = [letra](std::string_view resto) { return std::string(1, letra) + std::string(resto); };
    AddNode(g, tcStr, id("06"), "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    AddNode(g, tcStr, id("07"), "nro", 1, 60, 1, AjustarNroLogradouro(NFeOpcoes().AjustarTagNro, e.nro),
            "Número do Logradouro");
    AddNode(g, tcStr, id("08"), "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    AddNode(g, tcStr, id("09"), "xBairro", minBairro, 60, 1, e.xBairro, "Bairro");
    AddNode(g, tcInt, id("10"), "cMun", 1, 7, 1, m.cMun, "Código IBGE do município");
    if (!ValidarCodigoMunicipio(m.cMun)) wAlerta(id("10"), "cMun", "Código IBGE do município", kAlertaInvalido);
    AddNode(g, tcStr, id("11"), "xMun", 2, 60, 1, m.xMun, "Nome do município");
    AddNode(g, tcStr, id("12"), "UF", 2, 2, 1, m.UF, "Sigla da UF");
    if (!ValidarSiglaUF(m.UF)) wAlerta(id("12"), "UF", "Sigla da UF", kAlertaInvalido);
}

void TNFeXmlWriter::GerarEnderEmit(xml::TXmlNode emit)
{
    using enum TREVuTipoCampo;
    const TenderEmit& e = m_nfe.Emit.EnderEmit;
    const TMunicipio m = ResolverMunicipioUF(e.cMun, e.xMun, e.UF, 1058);
    xml::TXmlNode g = Grupo(emit, "enderEmit");
    GerarLogradouro(g, e, m, 'C', 2);
    AddNode(g, tcInt, "C13", "CEP", 8, 8, 1, e.CEP, "CEP");
    AddNode(g, tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País");
    AddNode(g, tcStr, "C15", "xPais", 1, 60, 0, e.xPais, "Nome do País");
    AddNode(g, tcStr, "C16", "fone", 6, 14, 0, OnlyNumber(e.fone), "Telefone");
}

void TNFeXmlWriter::GerarAvulsa(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TAvulsa& a = m_nfe.Avulsa;
    if (Trim(a.CNPJ).empty()) return;
    xml::TXmlNode g = Grupo(infNFe, "avulsa");
    AddNode(g, tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    AddNode(g, tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    AddNode(g, tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    AddNode(g, tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    AddNode(g, tcStr, "D06", "fone", 6, 14, 0, OnlyNumber(a.fone), "Telefone");
    AddNode(g, tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!ValidarSiglaUF(a.UF)) wAlerta("D07", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
    AddNode(g, tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    AddNode(g, tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR, "Valor total constante no Documento de arrecadação de Receita");
    AddNode(g, tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    AddNode(g, tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação");
}

void TNFeXmlWriter::GerarDest(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    TDest& d = m_nfe.Dest;
    if (m_nfe.Ide.tpAmb == TREVuTipoAmbiente::taHomologacao) d.xNome = kHomologacao;
    xml::TXmlNode g = Grupo(infNFe, "dest");

    const int cPais = d.EnderDest.cPais;
    if (DesdeVersao(3.00) && (!d.idEstrangeiro.empty() || (cPais != 0 && cPais != 1058)))
        AddNode(g, tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro, "Documento de Identificação do Estrangeiro");
    else
        AddNodeCNPJCPF(g, "E02", "E03", d.CNPJCPF, Modelo55() || !DesdeVersao(3.00), true);

    AddNode(g, tcStr, "E04", "xNome", 2, 60, Modelo55() ? 1 : 0, d.xNome, "Razão social ou Nome");
    std::string ufDest;
    if (Modelo55() || !d.EnderDest.xLgr.empty()) ufDest = GerarEnderDest(g);

    if (DesdeVersao(3.10))
        AddNode(g, tcStr, "E16a", "indIEDest", 1, 1, 1, TindIEDestToStr(d.indIEDest), "Indicador da IE do Destinatário");
    else
        d.indIEDest = TindIEDest::inContribuinte;

    if (d.indIEDest != TindIEDest::inIsento && (!d.IE.empty() || !DesdeVersao(3.00))) {
        const bool isento = Trim(d.IE) == "ISENTO";
        if (d.IE.empty() || isento)
            AddNode(g, tcStr, "E17", "IE", 0, 14, 1, isento ? "ISENTO" : "", "Inscrição Estadual");
        else if (!Modelo65() || !Trim(d.IE).empty())
            AddNode(g, tcStr, "E17", "IE", 0, 14, 1, OnlyNumber(d.IE), "Inscrição Estadual");
        if (NFeOpcoes().ValidarInscricoes && !Trim(d.IE).empty() && !isento && !ValidarIEDFe(d.IE, ufDest))
            wAlerta("E17", "IE", "Inscrição Estadual", kAlertaInvalido);
    }
    AddNode(g, tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA");
    if (NFeOpcoes().ValidarInscricoes && !Trim(d.ISUF).empty() && !ValidarISUF(d.ISUF))
        wAlerta("E18", "ISUF", "Inscrição na SUFRAMA", kAlertaInvalido);
    AddNode(g, tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal");
    AddNode(g, tcStr, "E19", "email", 1, 60, 0, d.Email, "Endereço de E-mail");
}

std::string TNFeXmlWriter::GerarEnderDest(xml::TXmlNode dest)
{
    using enum TREVuTipoCampo;
    const TEnderDest& e = m_nfe.Dest.EnderDest;
    const TMunicipio m = ResolverMunicipioUF(e.cMun, e.xMun, e.UF, e.cPais);
    xml::TXmlNode g = Grupo(dest, "enderDest");
    GerarLogradouro(g, e, m, 'E', 1);
    AddNode(g, tcInt, "E13", "CEP", 8, 8, 0, e.CEP, "CEP");
    AddNode(g, tcInt, "E14", "cPais", 2, 4, 0, e.cPais, "Código do País");
    if (e.cPais > 0 && ValidarCodigoPais(e.cPais) == -1) wAlerta("E14", "cPais", "Código do País", kAlertaInvalido);
    AddNode(g, tcStr, "E15", "xPais", 2, 60, 0, e.xPais, "Nome do País");
    AddNode(g, tcStr, "E16", "fone", 6, 14, 0, OnlyNumber(e.fone), "Telefone");
    return m.UF;
}

void TNFeXmlWriter::GerarLocal(xml::TXmlNode infNFe, const TLocalNFe& l, char letra, std::string_view tag)
{
    using enum TREVuTipoCampo;
    if (Trim(l.xLgr).empty()) return;
    const auto id = [letra](std::string_view resto) { return std::string(1, letra) + std::string(resto); };
    const TMunicipio m = ResolverMunicipioUF(l.cMun, l.xMun, l.UF, l.cPais);
    xml::TXmlNode g = Grupo(infNFe, tag);
    AddNodeCNPJCPF(g, id("02"), id("02a"), l.CNPJCPF, true, false);
    AddNode(g, tcStr, id("02b"), "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome");
    AddNode(g, tcStr, id("03"), "xLgr", 2, 60, 1, l.xLgr, "Logradouro");
    AddNode(g, tcStr, id("04"), "nro", 1, 60, 1, AjustarNroLogradouro(NFeOpcoes().AjustarTagNro, l.nro),
            "Número do Logradouro");
    AddNode(g, tcStr, id("05"), "xCpl", 1, 60, 0, l.xCpl, "Complemento");
    AddNode(g, tcStr, id("06"), "xBairro", 2, 60, 1, l.xBairro, "Bairro");
    AddNode(g, tcInt, id("07"), "cMun", 1, 7, 1, m.cMun, "Código IBGE do município");
    if (!ValidarCodigoMunicipio(m.cMun)) wAlerta(id("07"), "cMun", "Código IBGE do município", kAlertaInvalido);
    AddNode(g, tcStr, id("08"), "xMun", 2, 60, 1, m.xMun, "Nome do município");
    AddNode(g, tcStr, id("09"), "UF", 2, 2, 1, m.UF, "Sigla da UF");
    if (!ValidarSiglaUF(m.UF)) wAlerta(id("09"), "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcInt, id("10"), "CEP", 8, 8, 0, l.CEP, "CEP");
    AddNode(g, tcInt, id("11"), "cPais", 1, 4, 0, l.cPais, "Código do País");
    if (l.cPais > 0 && ValidarCodigoPais(l.cPais) == -1) wAlerta(id("11"), "cPais", "Código do País", kAlertaInvalido);
    AddNode(g, tcStr, id("12"), "xPais", 2, 60, 0, l.xPais, "Nome do País");
    AddNode(g, tcStr, id("13"), "fone", 6, 14, 0, OnlyNumber(l.fone), "Telefone");
    AddNode(g, tcStr, id("14"), "email", 1, 60, 0, l.Email, "Endereço de E-mail");
    AddNode(g, tcStr, id("15"), "IE", 2, 14, 0, OnlyNumber(l.IE), "Inscrição Estadual");
}

void TNFeXmlWriter::GerarAutXML(xml::TXmlNode infNFe)
{
    const TautXMLCollection& lista = m_nfe.autXML;
    for (int i = 0; i < lista.Count(); ++i) {
        xml::TXmlNode g = Grupo(infNFe, "autXML");
        AddNodeCNPJCPF(g, "G51", "G52", lista[i].CNPJCPF, true, true);
    }
    if (lista.Count() > 10) AlertaOcorrencias("G50", "autXML", "", 10);
}
