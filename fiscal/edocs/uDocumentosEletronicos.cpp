#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"
#include "fiscal/edocs/uModeloLogic.h"

#include "core/routines/uConversoes.h"
#include "fiscal/common/dfe/REVuDFeReport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"
#include "platform/crypto/Digest.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace geranfe {

TLinha::TLinha(const db::Query& q, std::string tabela, const std::map<std::string, std::string>* origem)
    : m_tabela(std::move(tabela))
{
  for (int i = 0; i < q.FieldCount(); ++i) {
    const db::TField& f = q.Fields(i);
    m_valores[UpperCase(f.FieldName())] = f.AsVariant();
  }
  if (origem) m_origem = *origem;
}

const Variant& TLinha::Valor(const std::string& coluna) const
{
  auto it = m_valores.find(coluna);
  if (it == m_valores.end()) throw EConvertError("Coluna " + NomeCompleto(coluna) + " não encontrada");
  return it->second;
}

bool TLinha::Nulo(const std::string& coluna) const
{
  auto it = m_valores.find(coluna);
  return it == m_valores.end() || it->second.IsNull();
}

std::string TLinha::NomeCompleto(const std::string& coluna) const
{
  auto it = m_origem.find(coluna);
  if (it != m_origem.end()) return it->second;
  return m_tabela.empty() ? coluna : m_tabela + "." + coluna;
}

std::string MensagemNulo(const std::string& nomeCompleto)
{
  return "Valor nulo não é um número válido: " + nomeCompleto;
}

std::string TLinha::Texto(const std::string& coluna) const
{
  const Variant& v = Valor(coluna);
  return v.IsNull() ? std::string() : v.AsString();
}

Currency TLinha::Num(const std::string& coluna) const
{
  const Variant& v = Valor(coluna);
  if (v.IsNull()) throw EConvertError(MensagemNulo(NomeCompleto(coluna)));
  if (v.IsNumeric()) return v.AsCurrency();
  Currency c;
  if (!Currency::TryParse(v.AsString(), c))
    throw EConvertError("'" + v.AsString() + "' não é um número válido: " + NomeCompleto(coluna));
  return c;
}

int TLinha::Int(const std::string& coluna) const
{
  const Variant& v = Valor(coluna);
  if (v.IsNull()) throw EConvertError(MensagemNulo(NomeCompleto(coluna)));
  if (v.IsNumeric()) return v.AsInteger();
  return IntObrigatorio(v.AsString(), NomeCompleto(coluna));
}

TDateTime TLinha::Data(const std::string& coluna) const
{
  const Variant& v = Valor(coluna);
  return v.IsNull() ? TDateTime() : v.AsDateTime();
}

double TLinha::Moeda(const std::string& coluna) const
{
  if (Nulo(coluna)) return 0;
  const Variant& v = Valor(coluna);
  // A stored number is taken as it is; only a typed text goes through the text conversion.
  return (v.IsNumeric() ? v.AsCurrency() : TextoParaMoeda(v.AsString())).ToDouble();
}

int TLinha::IntDef(const std::string& coluna, int padrao) const
{
  return Nulo(coluna) ? padrao : IntOuPadrao(Texto(coluna), padrao);
}

int NumeroAleatorio(const std::function<int(int)>& fonte, int limite)
{
  if (fonte) return fonte(limite);
  const std::string bytes = crypto::RandomBytes(4);
  uint32_t v = 0;
  std::memcpy(&v, bytes.data(), sizeof v);
  return static_cast<int>(v % static_cast<uint32_t>(limite));
}

int IntOuPadrao(const std::string& texto, int padrao)
{
  int v = 0;
  return TryStrToInt(Trim(texto), v) ? v : padrao;
}

int IntObrigatorio(const std::string& texto, const std::string& nome)
{
  int v = 0;
  if (!TryStrToInt(Trim(texto), v)) throw EConvertError("'" + texto + "' não é um número válido: " + nome);
  return v;
}

Currency Percentual(Currency base, Currency taxa)
{
  return Currency::Divide(Currency::Multiply(base, taxa, TRoundingMode::HalfEven), Currency(100),
                          TRoundingMode::HalfEven);
}

std::vector<TLinha> TBuild::Linhas(const std::string& sql, const std::string& tabela,
                                   const std::vector<std::pair<std::string, Variant>>& params) const
{
  // Every document is built from the same few texts: the statements stay prepared on the
  // connection, and the rows are copied out before anything else runs.
  db::Query& q = Ctx.Conexao->KeptQuery(sql, &Tr);
  const db::TCloseOnExit fecha(q);
  q.ClearParams();
  for (const auto& [nome, valor] : params) q.ParamByName(nome).Value(valor);
  q.Open();
  std::vector<TLinha> linhas;
  for (; !q.Eof(); q.Next()) linhas.emplace_back(q, tabela);
  return linhas;
}

bool TBuild::PortaLayout() const
{
  return NFe->Ide.tpAmb == TREVuTipoAmbiente::taHomologacao || Agora >= DataLayout;
}

namespace {

// The header of the document: the NF row with its company, operation, person and their cities. A
// sale or invoice whose payments are its NF_OPERACOES rows carries the operation 99999, which names
// no register row: the operation is joined only where it exists.
const char* const kSqlCabecalho =
    "SELECT N.DOCUMENTO AS NNF, O.DESCRICAO AS NATOP, N.MODELO, N.SERIE, N.DATAEMISSAO AS DEMI, "
    "N.DATAENTRADA AS DSAIENT, N.HORASAIDA AS HSAIENT, N.HORA AS HSAI, N.TIPO AS TPNF, N.EMISSAO AS TPEMIS, "
    "N.AMBIENTE AS TPAMB, SUBSTRING(C.IBGE FROM 1 FOR 2) AS CUF, C.IBGE AS CMUNFG, E.CNPJ AS CNPJCPF, "
    "E.INSCRICAOESTADUAL AS IE, E.RAZAOSOCIAL AS XNOME, E.FANTASIA AS XFANT, E.FONE, E.CEP, E.ENDERECO AS XLGR, "
    "E.NUMERORUA AS NRO, '' AS XCPL, E.BAIRRO AS XBAIRRO, C.IBGE AS CMUN, C.CIDADE AS XMUN, C.ESTADO AS UF, "
    "E.IEST, E.IM, E.CNAE, SUBSTRING(E.CREDITOICMS FROM 1 FOR 1) AS CRT, P3.CONSUMIDORFINAL AS INDFINAL, "
    "N.RETIRADA AS INDPRES, N.STATUS, N.CHAVENFE, N.CHAVECONTINGENCIA, N.CHAVEORIGINAL, "
    "P3.PESSOAFISICAJURIDICA AS DEST_PFJ, P3.CPFCNPJ AS DEST_CNPJCPF, P3.RGIE AS DEST_IE, P3.NOME AS DEST_XNOME, "
    "P3.APELIDO AS DEST_XFANT, P3.FONE01 AS DEST_FONE, P3.ENDERECO AS DEST_XLGR, P3.NUMERORUA AS DEST_XNUM, "
    "P3.COMPLEMENTO AS DEST_XCPL, P3.BAIRRO AS DEST_XBAIRRO, C6.IBGE AS DEST_CMUN, C6.CIDADE AS DEST_XMUN, "
    "P3.CEP AS DEST_CEP, 1058 AS DEST_CPAIS, 'BRASIL' AS DEST_XPAIS, C6.ESTADO AS DEST_UF, "
    "P3.SUFRAMA AS DEST_SUFRAMA, N.BASEICMS AS VBC, N.VALORICMS AS VICMS, N.BASEICMSST AS VBCST, "
    "N.VALORICMSST AS VST, N.VALORPRODUTO AS VPROD, N.VALORACRESCIMO AS VSEG, N.VALORDESCONTO AS VDESC, "
    "N.VALORIPI AS VIPI, N.VALORPIS AS VPIS, N.VALORCOFINS AS VCOFINS, N.VALOROUTROS AS VOUTRO, "
    "N.VALORTOTAL AS VNF, N.OBSERVACAO || N.TIPOCARTEIRA AS INFCPL, N.OBSERVACAOFISCO AS INFADFISCO, "
    "N.UFDESEMBARQUE AS UFEMBARQ, N.LOCALDESEMBARQUE AS XLOCEMBARQ, P3.CONTRIBUINTEICMS, "
    "SUBSTRING(N.LOCALENTREGA FROM 1 FOR 60) AS XLOCEXPORTA, E.NRE AS EMISSORNRE, N.FINALIDADE, "
    "N.UFDESEMBARQUE, N.TIPOCARTEIRA, N.IMPOSTOSTOTAIS, N.VALORISS, N.BASEISS, N.VALOROUTROS_SOMADO, "
    "N.INTERESTADUAL, N.COUVERT, P3.ISENTO, N.SENHA, E.FISCAL_VIGENCIA, N.TPNFDEBITO, N.TPNFCREDITO, "
    "N.TPENTEGOV, N.PREDUTOR, N.TPOPERGOV, N.IDMODELO, N.OPERACAO "
    "FROM NF N "
    "INNER JOIN EMPRESA E ON N.EMPRESA = E.CODIGO "
    "LEFT JOIN OPERACOES O ON N.OPERACAO = O.CODIGO "
    "INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO "
    "INNER JOIN PESSOAS P3 ON N.IDPESSOAS = P3.CODIGO "
    "INNER JOIN CIDADE C6 ON P3.CIDADE = C6.CODIGO "
    "WHERE N.CODIGO = :CODIGO";

// Where the renamed header columns come from, for the conversion messages.
const std::map<std::string, std::string>& OrigemCabecalho()
{
  static const std::map<std::string, std::string> m = {
      {"NNF", "NF.DOCUMENTO"},          {"SERIE", "NF.SERIE"},
      {"TPEMIS", "NF.EMISSAO"},         {"TPAMB", "NF.AMBIENTE"},
      {"CUF", "CIDADE.IBGE"},           {"CMUNFG", "CIDADE.IBGE"},
      {"CMUN", "CIDADE.IBGE"},          {"CEP", "EMPRESA.CEP"},
      {"INDFINAL", "PESSOAS.CONSUMIDORFINAL"}, {"INDPRES", "NF.RETIRADA"},
      {"DEST_CMUN", "CIDADE.IBGE"},     {"DEST_CEP", "PESSOAS.CEP"},
      {"DEST_SUFRAMA", "PESSOAS.SUFRAMA"}, {"CONTRIBUINTEICMS", "PESSOAS.CONTRIBUINTEICMS"},
      {"ISENTO", "PESSOAS.ISENTO"},     {"VBC", "NF.BASEICMS"},
      {"VICMS", "NF.VALORICMS"},        {"VBCST", "NF.BASEICMSST"},
      {"VST", "NF.VALORICMSST"},        {"VPROD", "NF.VALORPRODUTO"},
      {"VSEG", "NF.VALORACRESCIMO"},    {"VDESC", "NF.VALORDESCONTO"},
      {"VIPI", "NF.VALORIPI"},          {"VPIS", "NF.VALORPIS"},
      {"VCOFINS", "NF.VALORCOFINS"},    {"VOUTRO", "NF.VALOROUTROS"},
      {"VNF", "NF.VALORTOTAL"},
  };
  return m;
}

// The company's settings the build reads.
const char* const kSqlConfig =
    "SELECT C.DATANFEPRODUCAO, C.NF_DESCRICAOMULTIPLAS, C.NFE_ENDERECOEMOBSNFCE, C.NF_CONCATENAMEDIDAOBS, "
    "E.CONT_CPF, E.CONT_CNPJ, E.ALIQUOTASIMPLES, E.INDUSTRIA, CE.CONCATENACODIGO "
    "FROM EMPRESA E LEFT JOIN CONFIG C ON C.IDEMPRESA = E.CODIGO "
    "LEFT JOIN CONFIG_EMISSORELETRONICO CE ON CE.EMPRESA = E.CODIGO WHERE E.CODIGO = :EMPRESA";

TDateTime Junta(TDateTime data, TDateTime hora)
{
  return TDateTime(DateOf(data).Value() + TimeOf(hora).Value());
}

int Aleatorio(const TGeraNFeContexto& ctx, int limite) { return NumeroAleatorio(ctx.Aleatorio, limite); }

// Referenced documents of an NF-e: its NF_DEVOLUCOES rows, or else the coupons and NFC-e it was
// based on.
void PreencheReferencias(TBuild& b)
{
  auto& refs = b.NFe->Ide.NFref;
  const auto devolucoes =
      b.Linhas("SELECT * FROM NF_DEVOLUCOES D WHERE D.IDNF = :PARAM", "NF_DEVOLUCOES", {{"PARAM", b.IdNF}});
  for (const TLinha& d : devolucoes) {
    const std::string tipo = d.Texto("TIPO");
    if (Trim(tipo) == "O") continue;
    if (!Trim(d.Texto("CHAVE")).empty()) refs.New().refNFe = Trim(d.Texto("CHAVE"));
    if (Trim(tipo) != "P" && Trim(d.Texto("MODELO")) == "01") {
      auto& r = refs.New().RefNF;
      r.cUF = d.Int("UF");
      r.AAMM = d.Texto("AAMM");
      r.CNPJ = d.Texto("CNPJCPF");
      r.modelo = d.Int("MODELO");
      r.serie = d.Int("SERIE");
      r.nNF = d.Int("DOCUMENTO");
    }
    if (Trim(tipo) == "P") {
      auto& r = refs.New().RefNFP;
      r.cUF = d.Int("UF");
      r.AAMM = d.Texto("AAMM");
      r.CNPJCPF = d.Texto("CNPJCPF");
      r.IE = d.Texto("IE");
      r.modelo = d.Texto("MODELO");
      r.serie = d.Int("SERIE");
      r.nNF = d.Int("DOCUMENTO");
    }
  }
  if (!devolucoes.empty()) return;
  for (const TLinha& o :
       b.Linhas("SELECT NF.MODELO, NF.CHAVENFE, NF.DOCUMENTO, NF.IDECF FROM NF WHERE NF.IDNFBASEADA = :PARAM "
                "AND NF.MODELO IN ('33','65') group by 1,2,3,4",
                "NF", {{"PARAM", b.IdNF}})) {
    auto& r = refs.New();
    if (Trim(o.Texto("MODELO")) == "65") {
      r.refNFe = o.Texto("CHAVENFE");
    } else {
      r.RefECF.modelo = TdfeECFModRef::ECFModRef2B;
      r.RefECF.nECF = o.Texto("IDECF");
      r.RefECF.nCOO = o.Texto("DOCUMENTO");
    }
  }
}

void PreencheIdentificacao(TBuild& b)
{
  TIde& ide = b.NFe->Ide;
  const TLinha& c = b.Cab;
  ide.modelo = IntOuPadrao(b.Modelo, 55);
  b.Ctx.NFE->ConfiguracoesNFe().Geral.SetModeloDF(ide.modelo == 55 ? TdfeModeloDF::moNFe : TdfeModeloDF::moNFCe);
  if (ide.modelo == 55) {
    ide.dEmi = Junta(c.Data("DEMI"), c.Data("HSAIENT"));
    ide.dSaiEnt = Junta(c.Data("DSAIENT"), c.Data("HSAIENT"));
  } else {
    ide.dEmi = Junta(c.Data("DEMI"), b.Agora);
    ide.hSaiEnt = TimeOf(b.Agora);
  }
  ide.serie = c.Int("SERIE");
  ide.nNF = c.Int("NNF");
  const std::string tpnf = Trim(c.Texto("TPNF"));
  if (tpnf == "EP" || tpnf == "DS") ide.tpNF = TTipoNFe::tnEntrada;
  else if (tpnf == "SP" || tpnf == "DE") ide.tpNF = TTipoNFe::tnSaida;
  const int tpEmis = c.Int("TPEMIS");
  if (tpEmis >= 0 && tpEmis <= 8) ide.tpEmis = static_cast<TREVuTipoEmissao>(tpEmis);
  if (tpEmis == 1) {
    ide.dhCont = b.Agora;
    ide.xJust = "SERVIDOR DA SEFAZ FORA DO AR";
  } else if (tpEmis == 8) {
    ide.dhCont = b.Agora;
    ide.xJust = "PROBLEMAS COM CONEXÃO DE INTERNET";
  }
  const int tpAmb = c.Int("TPAMB");
  if (tpAmb == 0) ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
  else if (tpAmb == 1) ide.tpAmb = TREVuTipoAmbiente::taProducao;
}

void PreencheFinalidadePresenca(TBuild& b)
{
  TIde& ide = b.NFe->Ide;
  const TLinha& c = b.Cab;
  const std::string tpnf = Trim(c.Texto("TPNF"));
  switch (c.Int("FINALIDADE")) {
  case 1: ide.finNFe = (tpnf == "DE" || tpnf == "DS") ? TdfeFinalidadeNFe::fnDevolucao : TdfeFinalidadeNFe::fnNormal; break;
  case 2: ide.finNFe = TdfeFinalidadeNFe::fnComplementar; break;
  case 3: ide.finNFe = TdfeFinalidadeNFe::fnAjuste; break;
  case 4: ide.finNFe = TdfeFinalidadeNFe::fnCredito; break;
  case 5: ide.finNFe = TdfeFinalidadeNFe::fnDebito; break;
  default: break;
  }
  if (b.Reforma) PreencheReformaCabecalho(b);

  ide.indFinal = c.Int("INDFINAL") == 1 ? TdfeConsumidorFinal::cfConsumidorFinal : TdfeConsumidorFinal::cfNao;
  if (!b.Modelo55()) {
    ide.indPres = TdfePresencaComprador::pcPresencial;
  } else {
    const int p = c.Int("INDPRES");
    if (p == 9) ide.indPres = TdfePresencaComprador::pcOutros;
    else if (p >= 0 && p <= 5) ide.indPres = static_cast<TdfePresencaComprador>(p);
  }
  using P = TdfePresencaComprador;
  if (b.PortaLayout() && (ide.indPres == P::pcInternet || ide.indPres == P::pcTeleatendimento ||
                          ide.indPres == P::pcEntregaDomicilio || ide.indPres == P::pcOutros))
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;

  const std::string destUF = c.Texto("DEST_UF");
  const std::string uf = c.Texto("UF");
  if (c.IntDef("INTERESTADUAL", 0) == 1) ide.idDest = TdfeDestinoOperacao::doInterestadual;
  else if (destUF == "EX" && !Trim(c.Texto("UFDESEMBARQUE")).empty()) ide.idDest = TdfeDestinoOperacao::doExterior;
  else if (uf == destUF) ide.idDest = TdfeDestinoOperacao::doInterna;
  else if (destUF != "EX") ide.idDest = TdfeDestinoOperacao::doInterestadual;
  else ide.idDest = TdfeDestinoOperacao::doInterna;
  ide.tpImp = ide.modelo == 55 ? TREVuTipoImpressao::tiRetrato : TREVuTipoImpressao::tiNFCe;
}

// Writes the XML file and records the result in the NF row, inside the build's transaction.
void GravaResultado(TBuild& b)
{
  NotaFiscal& nota = b.Ctx.NFE->NotasFiscais[0];
  nota.GerarXML();
  nota.GravarXML("", b.Ctx.NFE->Configuracoes.Arquivos.PathSalvar());
  const std::string chave = nota.NFe.infNFe.ID.size() >= 47 ? nota.NFe.infNFe.ID.substr(3, 44) : nota.NumID();
  db::Query q(*b.Ctx.Conexao, &b.Tr);
  if (Trim(b.Cab.Texto("CHAVEORIGINAL")).empty()) {
    q.SQL("UPDATE NF SET NF.CHAVEORIGINAL = :CHAVE  WHERE NF.CODIGO = :CODIGO");
    q.ParamByName("CHAVE").AsString(chave);
    q.ParamByName("CODIGO").AsInteger(b.IdNF);
    q.ExecSQL();
  }
  if (b.Cab.Int("TPEMIS") == 8) {
    q.SQL("UPDATE NF SET NF.STATUS = 0, NF.CHAVENFE = :CHAVE, NF.CHAVECONTINGENCIA = :CHAVENFECONTINGEM, "
          "NF.XML = :XML, NF.WEB_TRANSMITIDO = 0  WHERE NF.CODIGO = :CODIGO");
    q.ParamByName("CHAVE").AsString(chave);
    q.ParamByName("CHAVENFECONTINGEM").AsString(chave);
  } else {
    q.SQL("UPDATE NF SET NF.STATUS = 0, NF.CHAVENFE = :PARAM3, NF.XML = :XML, NF.DATAHORANFEORIGINAL = :DTHORA, "
          "NF.WEB_TRANSMITIDO = 0  WHERE NF.CODIGO = :CODIGO");
    q.ParamByName("PARAM3").AsString(chave);
    q.ParamByName("DTHORA").AsDateTime(b.Agora);
  }
  q.ParamByName("XML").AsBlob(nota.XMLOriginal());
  q.ParamByName("CODIGO").AsInteger(b.IdNF);
  q.ExecSQL();
}

// The whole build in one transaction: nothing is written unless every step succeeded.
void Constroi(const TGeraNFeContexto& ctx, int idNF, bool& gerado)
{
  db::TTransactionScope escopo(*ctx.Conexao);
  TBuild b(ctx, escopo.GetTransaction(), idNF);
  b.Agora = ctx.Agora ? ctx.Agora() : Now();

  // 1: settings and the header.
  const auto config = b.Linhas(kSqlConfig, "CONFIG", {{"EMPRESA", ctx.Empresa}});
  if (!config.empty()) b.Config = config.front();
  b.DataLayout = b.Config.Data("DATANFEPRODUCAO");
  if (auto* danfe = dynamic_cast<TREVuDFeReport*>(ctx.NFE->DANFE)) danfe->MostraPreview = false;
  {
    db::Query q(*ctx.Conexao, &b.Tr);
    q.SQL(kSqlCabecalho);
    q.ParamByName("CODIGO").AsInteger(idNF);
    q.Open();
    if (q.Eof()) throw EConvertError("'' não é um número válido: NF.DOCUMENTO");
    b.Cab = TLinha(q, "NF", &OrigemCabecalho());
  }
  b.Modelo = Trim(b.Cab.Texto("MODELO"));

  // 2: the component for the document's model.
  std::string erroConfig;
  ctx.Configura->ConfiguraNFe(0, b.Modelo, 0, erroConfig, nullptr, 0, true);

  // 3: the NFC-e security code of the model.
  // The model register keeps the CSC encrypted: with the secret store it is opened first.
  if (ctx.Secret) {
    const TCSCModelo csc = LeCSCModelo(*ctx.Conexao, &b.Tr, *ctx.Secret, b.Cab.IntDef("IDMODELO", 0));
    if (!csc.IdCSC.empty()) ctx.NFE->ConfiguracoesNFe().Geral.SetIdCSC(csc.IdCSC);
    if (!csc.CSC.empty()) ctx.NFE->ConfiguracoesNFe().Geral.SetCSC(csc.CSC);
  } else {
    for (const TLinha& m : b.Linhas("SELECT IDCSC, TOKENCSC FROM MODELO WHERE CODIGO = :PARAM", "MODELO",
                                    {{"PARAM", b.Cab.IntDef("IDMODELO", 0)}})) {
      if (!m.Nulo("IDCSC")) ctx.NFE->ConfiguracoesNFe().Geral.SetIdCSC(Trim(m.Texto("IDCSC")));
      if (!m.Nulo("TOKENCSC")) ctx.NFE->ConfiguracoesNFe().Geral.SetCSC(Trim(m.Texto("TOKENCSC")));
    }
  }

  // 4: a document the authority answered for good is never rebuilt.
  if (StatusFinal(IntOuPadrao(b.Cab.Texto("STATUS"), 0))) return;

  // 5, 6: a new document.
  ctx.NFE->NotasFiscais.Clear();
  b.NFe = &ctx.NFE->NotasFiscais.Add().NFe;
  TIde& ide = b.NFe->Ide;
  const int nnf = b.Cab.Int("NNF");
  ide.cNF = nnf == idNF ? Aleatorio(ctx, 9999999) : idNF;

  // 7 to 14: payments, identification, references and indicators.
  PreenchePagamentos(b);
  PreencheIdentificacao(b);
  b.Reforma = ide.tpAmb == TREVuTipoAmbiente::taHomologacao ||
              (!b.Cab.Nulo("FISCAL_VIGENCIA") && b.Agora >= b.Cab.Data("FISCAL_VIGENCIA"));
  if (b.Reforma && b.Modelo55()) ide.cMunFGIBS = b.Cab.Int("CMUNFG");
  ide.verProc = VersaoSistema();
  ide.cUF = b.Cab.Int("CUF");
  ide.cMunFG = b.Cab.Int("CMUNFG");
  PreencheRespTec(b);
  if (b.Modelo55()) {
    PreencheLocais(b, true);
    PreencheReferencias(b);
  }
  PreencheFinalidadePresenca(b);

  // 15 to 18: the parties, the items and the closing groups.
  PreencheEmitente(b);
  PreencheDestinatario(b);
  PreencheAutXML(b);
  PreencheLocais(b, false);
  if (b.Reforma) PreencheAntecipadas(b);
  PreencheItens(b);
  PreencheTotais(b);
  PreencheTransporte(b);
  PreencheCobranca(b);
  PreencheInfAdic(b);
  PreencheExporta(b);

  // 19: the file and the NF row, committed once.
  GravaResultado(b);
  escopo.Commit();
  gerado = true;
}

} // namespace
} // namespace geranfe

TResponsavelTecnicoNFe LerResponsavelTecnico(const TMemIniFile& ini)
{
  TResponsavelTecnicoNFe r;
  r.CNPJ = ini.ReadString("RESPONSAVELTECNICO", "CNPJ", "");
  r.xContato = ini.ReadString("RESPONSAVELTECNICO", "CONTATO", "");
  r.email = ini.ReadString("RESPONSAVELTECNICO", "EMAIL", "");
  r.fone = ini.ReadString("RESPONSAVELTECNICO", "FONE", "");
  return r;
}

bool StatusFinal(int status) noexcept
{
  static constexpr int kFinais[] = {100, 101, 110, 150, 205, 233, 234, 301, 302};
  return std::find(std::begin(kFinais), std::end(kFinais), status) != std::end(kFinais);
}

void GeraNFe(const TGeraNFeContexto& contexto, int idNF, std::string& erro)
{
  bool gerado = false;
  try {
    geranfe::Constroi(contexto, idNF, gerado);
  } catch (const std::exception& e) {
    if (contexto.Modulo == "MorvComunicador") return;
    erro = std::string(kPrefixoErroXML) + e.what();
    const bool contador = contexto.ContadorAberto && contexto.ContadorAberto();
    if (!contador && contexto.Mensagem)
      contexto.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kNaoFoiPossivelCriarXML, kTituloGeraNFe, e.what());
    throw EAbort();
  }
  if (gerado) erro.clear();
}
