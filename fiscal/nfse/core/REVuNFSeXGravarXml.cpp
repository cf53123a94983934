#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/core/REVuNFSeXXmlComum.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <utility>

namespace nfse {

namespace {

TGeradorIniNFSe& GeradorIni()
{
    static TGeradorIniNFSe gerador;
    return gerador;
}

// A JSON string literal of `texto` (UTF-8 kept; quotes, backslashes and control characters escaped).
std::string TextoJson(std::string_view texto)
{
    std::string out = "\"";
    for (unsigned char c : texto) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) out += "\\u00" + IntToHex(c, 2);
            else out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A pair of digits from position `i` of `d`.
std::string Par(const std::string& d, size_t i) { return d.substr(i, 2); }

}  // namespace

void RegistrarGeradorIniNFSe(TGeradorIniNFSe gerador) { GeradorIni() = std::move(gerador); }

// --- Shared helpers -------------------------------------------------------------------------------

void CarregarTabelaServicos(IREVuNFSeXProvider& provider, TStringList& tabela)
{
    if (tabela.Count() > 0) return;
    std::string bytes;
    const std::string arquivo = Trim(provider.ConfigGeral().IniTabServicos);
    if (!arquivo.empty() && FileExists(arquivo)) bytes = ReadFileBytes(arquivo);
    // The built-in table is carried empty: a deployment names its table in the settings.
    if (bytes.empty()) return;
    tabela.SetText(IsValidUtf8(bytes) ? bytes : Win1252ToUtf8(bytes));
}

std::string DescricaoServicoTabela(IREVuNFSeXProvider& provider, const TStringList& tabela, TMemIniFile& ini,
                                   std::string_view codigo)
{
    const std::string digitos = OnlyNumber(codigo);
    if (provider.ConfigGeral().TabServicosExt) return ObterDescricaoServicoExt(digitos);
    ini.SetStrings(tabela.Text());
    return ini.ReadString(digitos, "Descricao", "");
}

std::string NomeMunicipioUFTabela(const TMemIniFile* iniParams, int codigo, std::string& uf)
{
    uf.clear();
    if (!iniParams) return {};
    const std::string secao = IntToStr(codigo);
    uf = iniParams->ReadString(secao, "UF", "");
    return iniParams->ReadString(secao, "Nome", "");
}

std::string DecimalGeral(double v, char separador)
{
    TFormatSettings fs = TFormatSettings::PtBR();
    fs.DecimalSeparator = separador;
    fs.ThousandSeparator = '\0';
    return FloatToStr(v, fs);
}

std::string DecimalGeral(Currency v, char separador)
{
    TFormatSettings fs = TFormatSettings::PtBR();
    fs.DecimalSeparator = separador;
    fs.ThousandSeparator = '\0';
    return CurrToStr(v, fs);
}

// --- TNFSeWClass ----------------------------------------------------------------------------------

TNFSeWClass::TNFSeWClass(IREVuNFSeXProvider& provider, TNFSe& nfse)
    : NFSe(&nfse), IniParamsTabW(""), m_owner(&provider)
{
    TXmlWriterOptions& o = Opcoes();
    o.AjustarTagNro = true;
    o.NormatizarMunicipios = false;
    o.PathArquivoMunicipios.clear();
    o.GerarTagAssinatura = TREVuTagAssinatura::taSempre;
    o.ValidarInscricoes = false;
    o.ValidarListaServicos = false;
}

TNFSeWClass::~TNFSeWClass() = default;

std::unique_ptr<TREVuXmlWriterOptions> TNFSeWClass::CreateOptions() { return std::make_unique<TXmlWriterOptions>(); }

void TNFSeWClass::Configuracao()
{
    const TREVuNFSeXConfigParams& p = Owner().ConfigGeral().Params;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    if (p.TemParametro("NaoFormatarItemServico")) FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    if (p.TemParametro("NaoFormatarItemServicoSemZeroEsquerda"))
        FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    if (p.TemParametro("FormatarItemServicoSemZeroEsquerda"))
        FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    if (p.TemParametro("FormatarItemServicoNaoSeAplica"))
        FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
    FormatoAliq = p.TemParametro("Aliquota2Casas") ? TREVuTipoCampo::tcDe2 : TREVuTipoCampo::tcDe4;
    DivAliq100 = p.TemParametro("Dividir100");

    FormatoEmissao = TREVuTipoCampo::tcDatHor;
    FormatoCompetencia = TREVuTipoCampo::tcDatHor;
    NrMinExigISS = 1;
    NrMaxExigISS = 1;
    NrOcorrItemListaServico = 1;
    GerarIDRps = false;
    GerarNSRps = true;
    NrOcorrtpOper = 0;
    NrOcorrindDest = 1;
    NrOcorrCST = 1;
    NrOcorrcCredPres = 0;
    NrOcorrCSTReg = 1;
    GerarDest = GerarImovel = GerargReeRepRes = GerarTribRegular = GerargDif = true;
    NrOcorrtpAmb = 1;
    NrOcorrindFinal = 0;
    NrOcorrcIndOp = 1;
    NrOcorrfinNFSe = 1;
    TagIBSCBS = "IBSCBS";
    TagCST = "CST";
    TagCSTReg = "CSTReg";
    IDNFSeVazio = IDDPSVazio = GerarIBSCBSNFSe = false;
    TamMinimo = 1;
    NrOcorrnNFSe = 1;
}

bool TNFSeWClass::GerarXml()
{
    throw EREVuNFSeException(NomeDaClasse(*this) + ".GerarXml, não implementado");
}

std::string TNFSeWClass::GerarIni()
{
    if (!GeradorIni()) throw EREVuNFSeException("TNFSeWClass.GerarIni, não implementado");
    return GeradorIni()(*NFSe, Owner(), IniParams, Opcoes().GerarTodasSecoes, Opcoes().Documentar);
}

std::string TNFSeWClass::ConteudoTxt() const
{
    std::string texto;
    for (const std::string& linha : FConteudoTxt.Items()) texto += linha + "\r\n";
    return texto;
}

std::string TNFSeWClass::ObterNomeArquivo() const { return OnlyNumber(NFSe->InfID.ID) + ".xml"; }

std::string TNFSeWClass::FormatarItemServico(std::string_view codigo, TFormatoItemListaServico formato)
{
    if (formato == TFormatoItemListaServico::filsNaoSeAplica) return std::string(codigo);
    const std::string digitos = OnlyNumber(codigo);
    std::string pontuado;
    if (digitos.size() >= 5) {
        // Past 18 digits the number does not fit: its first six digits are what the code keeps.
        std::string n = digitos.size() > 18 ? digitos : IntToStr(StrToInt64Def(digitos, 0));
        if (n.size() < 6) n.insert(0, 6 - n.size(), '0');
        n.resize(6);
        pontuado = Par(n, 0) + "." + Par(n, 2) + "." + Par(n, 4);
    } else {
        std::string n = IntToStr(StrToInt64Def(digitos, 0));
        if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
        pontuado = Par(n, 0) + "." + Par(n, 2);
    }
    std::string semPontos;
    for (char c : pontuado)
        if (c != '.') semPontos += c;
    switch (formato) {
    case TFormatoItemListaServico::filsSemFormatacao: return semPontos;
    case TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda:
        return pontuado[0] == '0' ? pontuado.substr(1) : pontuado;
    case TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda:
        return semPontos[0] == '0' ? semPontos.substr(1) : semPontos;
    default: return pontuado;
    }
}

double TNFSeWClass::NormatizarAliquota(double aliquota, bool dividir)
{
    double r = aliquota < 1 ? aliquota * 100 : aliquota;
    if (dividir) r /= 100;
    return r;
}

void TNFSeWClass::ConsolidarItensServico()
{
    TDadosServico& s = NFSe->Servico;
    if (s.ItemServico.Count() == 0) return;
    const char sep = Opcoes().DecimalChar;
    double qtdeDiaria = 0;
    Currency taxaTurismo, deducoes, recebido, total, descCond, descIncond, base, pis, cofins, inss, irrf, csll, iss,
        issRetido;
    std::string texto;
    const TFormatoDiscriminacao fd = FormatoDiscriminacao;
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        qtdeDiaria += it.QtdeDiaria;
        taxaTurismo += it.ValorTaxaTurismo;
        deducoes += it.ValorDeducoes;
        recebido += it.ValorRecebido;
        total += it.ValorTotal;
        descCond += it.DescontoCondicionado;
        descIncond += it.DescontoIncondicionado;
        base += it.BaseCalculo;
        pis += it.ValorPIS;
        cofins += it.ValorCOFINS;
        inss += it.ValorINSS;
        irrf += it.ValorIRRF;
        csll += it.ValorCSLL;
        iss += it.ValorISS;
        issRetido += it.ValorISSRetido;
        if (fd == TFormatoDiscriminacao::fdTabulado) {
            texto += "[[Descricao=" + it.Descricao + "][ItemServico=" + it.ItemListaServico + "][Quantidade=" +
                     DecimalGeral(it.Quantidade, sep) + "][ValorUnitario=" + DecimalGeral(it.ValorUnitario, sep) +
                     "][ValorServico=" + DecimalGeral(it.ValorTotal, sep) + "][ValorBaseCalculo=" +
                     DecimalGeral(it.BaseCalculo, sep) + "][Aliquota=" + DecimalGeral(it.Aliquota, sep) +
                     "][DescontoIncondicionado=" + DecimalGeral(it.DescontoIncondicionado, sep) + "]]";
        } else if (fd == TFormatoDiscriminacao::fdJson) {
            // Strings escaped and numbers with "." whatever the settings: the text must be JSON.
            if (i > 0) texto += ",";
            texto += "{\"Descricao\":" + TextoJson(it.Descricao) + ",\"ItemServico\":" +
                     TextoJson(it.ItemListaServico) + ",\"Quantidade\":" + DecimalGeral(it.Quantidade, '.') +
                     ",\"ValorUnitario\":" + DecimalGeral(it.ValorUnitario, '.') + ",\"ValorServico\":" +
                     DecimalGeral(it.ValorTotal, '.') + ",\"ValorBaseCalculo\":" + DecimalGeral(it.BaseCalculo, '.') +
                     ",\"Aliquota\":" + DecimalGeral(it.Aliquota, '.') + "}";
        } else {
            texto += Owner().ConfigGeral().QuebradeLinha + it.Descricao;
        }
    }
    if (fd == TFormatoDiscriminacao::fdTabulado) s.Discriminacao = "{" + texto + "}";
    else if (fd == TFormatoDiscriminacao::fdJson) s.Discriminacao = "[" + texto + "]";
    else s.Discriminacao = texto;

    const TItemServicoCollectionItem& u = s.ItemServico[s.ItemServico.Count() - 1];
    s.CodigoMunicipio = IntToStr(u.CodigoMunicipio);
    s.CodigoPais = u.CodigoPais;
    s.ItemListaServico = u.ItemListaServico;
    s.xItemListaServico = u.xItemListaServico;
    s.CodigoTributacaoMunicipio = u.CodigoTributacaoMunicipio;
    s.CodigoNBS = u.CodigoNBS;
    NFSe->infNFSe.xNBS = u.xNBS;
    s.CodigoInterContr = u.CodigoInterContr;
    s.CodigoCnae = u.CodigoCnae;
    s.ResponsavelRetencao = u.ResponsavelRetencao;
    s.ExigibilidadeISS = u.ExigibilidadeISS;
    s.MunicipioIncidencia = u.MunicipioIncidencia;
    s.xMunicipioIncidencia = u.xMunicipioIncidencia;
    s.NumeroProcesso = u.NumeroProcesso;
    s.InfAdicional = u.InfAdicional;
    s.CodigoServicoNacional = u.CodigoServicoNacional;
    s.CodigoTributacaoNacional = u.CodigoTributacaoNacional;
    TValores& v = s.Valores;
    v.Aliquota = u.Aliquota;
    v.AliquotaDeducoes = u.AliqDeducoes;
    v.AliquotaPis = u.AliqRetPIS;
    v.AliquotaCofins = u.AliqRetCOFINS;
    v.AliquotaInss = u.AliqRetINSS;
    v.AliquotaIr = u.AliqRetIRRF;
    v.AliquotaCsll = u.AliqRetCSLL;
    v.RetidoCsll = u.RetidoCSLL;
    v.RetidoPis = u.RetidoPIS;
    v.RetidoCofins = u.RetidoCOFINS;
    v.RetidoInss = u.RetidoINSS;
    v.RetidoIr = u.RetidoIRRF;
    v.RetidoCpp = u.RetidoCPP;

    auto preencher = [](Currency& campo, Currency soma) {
        if (campo == Currency()) campo = soma;
    };
    if (v.QtdeDiaria == 0) v.QtdeDiaria = qtdeDiaria;
    preencher(v.ValorTaxaTurismo, taxaTurismo);
    preencher(v.ValorDeducoes, deducoes);
    preencher(v.ValorRecebido, recebido);
    preencher(v.ValorServicos, total);
    preencher(v.DescontoCondicionado, descCond);
    preencher(v.DescontoIncondicionado, descIncond);
    preencher(v.BaseCalculo, base);
    preencher(v.ValorPis, pis);
    preencher(v.ValorCofins, cofins);
    preencher(v.ValorInss, inss);
    preencher(v.ValorIr, irrf);
    preencher(v.ValorCsll, csll);
    preencher(v.ValorIss, iss);
    preencher(v.ValorIssRetido, issRetido);
}

void TNFSeWClass::DefinirIDRps()
{
    NFSe->InfID.ID = "Rps_" + OnlyNumber(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

void TNFSeWClass::DefinirIDDeclaracao()
{
    NFSe->InfID.ID = "Dec_" + OnlyNumber(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

xml::TXmlNode TNFSeWClass::GerarCNPJ(xml::TXmlNode parent, std::string_view cnpj)
{
    return AddNode(parent, TREVuTipoCampo::tcStr, "#34", "Cnpj", 14, 14, 1, OnlyNumber(cnpj), "CNPJ(MF)");
}

xml::TXmlNode TNFSeWClass::GerarCPFCNPJ(xml::TXmlNode parent, std::string_view cpfCnpj)
{
    const std::string digitos = OnlyNumber(cpfCnpj);
    xml::TXmlNode no = CreateElement(parent, "CpfCnpj");
    if (digitos.size() > 11) GerarCNPJ(no, digitos);
    else AddNode(no, TREVuTipoCampo::tcStr, "#34", "Cpf", 11, 11, 1, digitos, "CPF");
    return no;
}

std::string TNFSeWClass::ObterNomeMunicipioUF(int codigo, std::string& uf) const
{
    return NomeMunicipioUFTabela(IniParams, codigo, uf);
}

void TNFSeWClass::CarregarIniParamsTab(bool somenteSeNaoCarregado)
{
    if (somenteSeNaoCarregado && FpIniParamsTabCarregado) return;
    CarregarTabelaServicos(Owner(), m_paramsTabW);
    IniParamsTabW.SetStrings(m_paramsTabW.Text());
    FpIniParamsTabCarregado = true;
}

std::string TNFSeWClass::ObterDescricaoServico(std::string_view codigo)
{
    return DescricaoServicoTabela(Owner(), m_paramsTabW, IniParamsTabW, codigo);
}

}  // namespace nfse
