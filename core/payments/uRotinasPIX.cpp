#include "core/payments/uRotinasPIX.h"

#include "core/documents/uEmail.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/routines/uFuncoes.h"
#include "core/documents/uRelatorio.h"
#include "core/routines/uValidacoes.h"

#include "payments/pix/REVuPIXQRCode.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

TDadosPIX DadosPIX;
std::string PixPagadorCodigo;
std::string PixPagadorNome;

void TDadosPIX::Clear() { *this = TDadosPIX(); }

int TipoChavePix(const std::string& chave)
{
  const std::string t = Trim(chave);
  const std::string d = Trim(SomenteNumeros(chave));
  if (t.find('@') != std::string::npos) return ValidaEmailPadrao(t) ? 1 : 0;
  if (d.empty()) return 0;
  if (d.size() == 11) return ValidaCPF(d) ? 2 : 0;
  if (d.size() == 14) return ValidaCNPJ(d) ? 3 : 0;
  if (t.rfind("+55", 0) == 0 && t.size() == 14 && SomenteNumeros(t.substr(3)) == t.substr(3)) return 4;
  return ValidaPadraoAlfanumerico(d) ? 5 : 0;
}

std::string IdDevolucaoPix(const std::string& endToEndId) { return StringReplace(endToEndId, "E", "D", rfReplaceAll); }

namespace {

std::string Texto(const db::Query& q, const char* campo)
{
  const db::TField& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

int Inteiro(const db::Query& q, const char* campo, int padrao)
{
  const db::TField& f = q.FieldByName(campo);
  return f.IsNull() ? padrao : f.AsInteger();
}

constexpr const char* kColunasBancoPix =
    "BANCO_PIX.CHAVEPIX, BANCO_PIX.BANCONOME, BANCO_PIX.TIPOPSP, BANCO_PIX.TIPOCHAVE, BANCO_PIX.IDBANCO, "
    "BANCO_PIX.ATIVO AS ATIVOPIX, BANCO_PIX.UFRECEBEDOR, BANCO_PIX.NOMERECEBEDOR, BANCO_PIX.CIDADERECEBEDOR, "
    "BANCO_PIX.CEPRECEBEDOR, BANCO_PIX.DURACAOPIX, BANCO_PIX.ID";

} // namespace

TRotinasPIX::TRotinasPIX(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados) : m_dm(dm), m_psp(psp), m_dados(dados) {}

int TRotinasPIX::BuscaTipoPSP()
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT BANCO_PIX.TIPOPSP, BANCO_PIX.ID FROM BANCO_PIX WHERE BANCO_PIX.ATIVO = 1 AND BANCO_PIX.IDEMPRESA = :EMPRESA");
  q.ParamByName("EMPRESA").AsInteger(m_dm.Empresa);
  q.Open();
  if (q.Eof()) return -1;
  const int tipo = Inteiro(q, "TIPOPSP", 0);
  const int id = q.FieldByName("ID").AsInteger();
  q.Next();
  if (!q.Eof()) return 99;
  m_dados.IDBANCO_PIX = id;
  return tipo;
}

void TRotinasPIX::CarregaBancoPix(int id)
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL(std::string("SELECT ") + kColunasBancoPix + " FROM BANCO_PIX WHERE BANCO_PIX.ID = :ID");
  q.ParamByName("ID").AsInteger(id);
  q.Open();
  if (q.Eof()) return;
  m_dados.IDBANCO_PIX = q.FieldByName("ID").AsInteger();
  m_dados.PSP = Inteiro(q, "TIPOPSP", 0);
  m_dados.CHAVEPIX = Texto(q, "CHAVEPIX");
  m_dados.IDBANCO = Inteiro(q, "IDBANCO", -1);
  m_dados.RECEBEDOR_NOME = Texto(q, "NOMERECEBEDOR");
  m_dados.RECEBEDOR_CEP = Texto(q, "CEPRECEBEDOR");
  m_dados.RECEBEDOR_CIDADE = Texto(q, "CIDADERECEBEDOR");
  m_dados.RECEBEDOR_UF = Texto(q, "UFRECEBEDOR");
  m_dados.BANCO = Texto(q, "BANCONOME");
  m_dados.DURACAO_PIX = StrToIntDef(Trim(Texto(q, "DURACAOPIX")), 5);
  m_dados.TIPOCHAVEPIX = Inteiro(q, "TIPOCHAVE", 0);
}

std::string TRotinasPIX::ChaveParaPSP(const std::string& chave, int tipoChave) const
{
  switch (tipoChave) {
  case 2:
  case 3: return SomenteNumeros(chave);
  case 4: {
    std::string d = SomenteNumeros(chave);
    if (d.size() == 13 && d.rfind("55", 0) == 0) d.erase(0, 2);
    return "+55" + d;
  }
  default: return Trim(chave);
  }
}

void TRotinasPIX::CarregaRecebedorPix(int tipoPSP, int id)
{
  const char* tabela = tipoPSP == 1 ? "PSP_SICREDI" : tipoPSP == 7 ? "PSP_PAGSEGURO" : tipoPSP == 13 ? "PSP_MERCADOPAGO" : nullptr;
  if (!tabela) return;
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL(std::string("SELECT B.* FROM BANCO_PIX B JOIN ") + tabela + " P ON B.ID = P.IDBANCO_PIX WHERE B.ID = :ID");
  q.ParamByName("ID").AsInteger(id);
  q.Open();
  m_dados.Clear();
  if (q.Eof()) return;
  m_dados.TIPOCHAVEPIX = Inteiro(q, "TIPOCHAVE", 0);
  m_dados.CHAVEPIX = ChaveParaPSP(Texto(q, "CHAVEPIX"), m_dados.TIPOCHAVEPIX);
  m_dados.RECEBEDOR_NOME = Texto(q, "NOMERECEBEDOR");
  m_dados.RECEBEDOR_CEP = Texto(q, "CEPRECEBEDOR");
  m_dados.RECEBEDOR_CIDADE = Texto(q, "CIDADERECEBEDOR");
  m_dados.RECEBEDOR_UF = Texto(q, "UFRECEBEDOR");
}

void TRotinasPIX::ConfiguraEnderecos(TREVuPSP& provedor, int tipoPSP)
{
  const std::string n = std::to_string(tipoPSP);
  if (!m_dm.configini) return;
  provedor.URLPix = m_dm.configini->ReadString("PIX", "URLPIX_" + n, provedor.URLPix);
  if (auto* cert = dynamic_cast<TREVuPSPCertificate*>(&provedor))
    cert->URLToken = m_dm.configini->ReadString("PIX", "URLTOKEN_" + n, cert->URLToken);
  const std::string ca = m_dm.configini->ReadString("PIX", "CAPEM", "");
  m_psp.REVuPixCD1.CaPem = ca.empty() ? std::string() : ReadTextFile(ResolvePath(ca));
}

bool TRotinasPIX::ConfiguraPSPPix(int tipoPSP, int id)
{
  TREVuPixCD& cd = m_psp.REVuPixCD1;
  cd.Ambiente = TREVuPixAmbiente::ambProducao;
  cd.TimeOut = 180000;
  cd.Proxy = {};
  cd.ArqLOG.clear();
  cd.NivelLog = 1;
  cd.Recebedor.Nome = m_dados.RECEBEDOR_NOME;
  cd.Recebedor.CEP = m_dados.RECEBEDOR_CEP;
  cd.Recebedor.Cidade = m_dados.RECEBEDOR_CIDADE;
  cd.Recebedor.UF = m_dados.RECEBEDOR_UF;
  switch (tipoPSP) {
  case 1: return CarregaCredenciais(m_psp.REVuPSPSicredi1, 1, id);
  case 7: return CarregaCredenciais(m_psp.REVuPSPPagSeguro1, 7, id);
  case 13: return CarregaCredenciaisMercadoPago(id);
  default: return false;
  }
}

bool TRotinasPIX::CarregaCredenciais(TREVuPSPCertificate& provedor, int tipoPSP, int id)
{
  const std::string tabela = tipoPSP == 1 ? "PSP_SICREDI" : "PSP_PAGSEGURO";
  const char* colunaCertificado = tipoPSP == 1 ? "ARQ_CERTIFICADO_SICREDI" : "ARQ_CERTIFICADO_PEM";
  m_psp.REVuPixCD1.SetPSP(&provedor);
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT * FROM " + tabela + " S WHERE S.IDBANCO_PIX = :IDBANCO_PIX");
  q.ParamByName("IDBANCO_PIX").AsInteger(id);
  q.Open();
  if (q.Eof()) return false;
  try {
    provedor.ChavePIX = ChaveParaPSP(m_dados.CHAVEPIX, m_dados.TIPOCHAVEPIX);
    provedor.ClientID = Texto(q, "CLIENT_ID");
    // Kept by the secret store; the provider opens it when it asks for its token.
    provedor.ClientSecret = Texto(q, "CLIENT_SECRET");
    provedor.ArquivoChavePrivada = Texto(q, "ARQ_CHAVE_PRIVADA");
    provedor.ArquivoCertificado = Texto(q, colunaCertificado);
    ConfiguraEnderecos(provedor, tipoPSP);
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
  }
  return true;
}

bool TRotinasPIX::CarregaCredenciaisMercadoPago(int id)
{
  TREVuPSPMercadoPago& provedor = m_psp.REVuPSPMercadoPago1;
  m_psp.REVuPixCD1.SetPSP(&provedor);
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT * FROM PSP_MERCADOPAGO S WHERE S.IDBANCO_PIX = :IDBANCO_PIX");
  q.ParamByName("IDBANCO_PIX").AsInteger(id);
  q.Open();
  if (q.Eof()) return false;
  try {
    provedor.ChavePIX = ChaveParaPSP(m_dados.CHAVEPIX, m_dados.TIPOCHAVEPIX);
    provedor.AccessToken = Texto(q, "ACCESSTOKEN");
    ConfiguraEnderecos(provedor, 13);
    return true;
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    return false;
  }
}

bool TRotinasPIX::MontaPixEstatico(int idPessoa, const std::string& nomePessoa, const std::string& documento,
                                   Currency valor)
{
  if (m_dados.CHAVEPIX.empty()) {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL(std::string("SELECT ") + kColunasBancoPix +
          ", SUBSTRING(E.RAZAOSOCIAL FROM 1 FOR 25) AS RAZAOSOCIAL, E.CNPJ, SUBSTRING(C.CIDADE FROM 1 FOR 15) AS CIDADE "
          "FROM BANCO_PIX JOIN BANCO B ON BANCO_PIX.IDBANCO = B.CODIGO JOIN EMPRESA E ON B.EMPRESA = E.CODIGO "
          "JOIN CIDADE C ON E.CIDADE = C.CODIGO "
          "WHERE BANCO_PIX.ATIVO = 1 AND BANCO_PIX.ID = :ID AND BANCO_PIX.IDEMPRESA = :EMPRESA");
    q.ParamByName("ID").AsInteger(m_dados.IDBANCO_PIX);
    q.ParamByName("EMPRESA").AsInteger(m_dm.Empresa);
    q.Open();
    if (!q.Eof()) {
      m_dados.PSP = Inteiro(q, "TIPOPSP", 0);
      m_dados.TIPOCHAVEPIX = Inteiro(q, "TIPOCHAVE", 0);
      m_dados.CHAVEPIX = Texto(q, "CHAVEPIX");
      m_dados.IDBANCO = Inteiro(q, "IDBANCO", -1);
      m_dados.RECEBEDOR_NOME = Copy(Texto(q, "NOMERECEBEDOR"), 1, 12);
      m_dados.RECEBEDOR_CEP = Texto(q, "CEPRECEBEDOR");
      m_dados.RECEBEDOR_CIDADE = Copy(Texto(q, "CIDADERECEBEDOR"), 1, 8);
      m_dados.RECEBEDOR_UF = Texto(q, "UFRECEBEDOR");
      m_dados.CNPJ = Texto(q, "CNPJ");
      m_dados.RAZAO = Copy(Texto(q, "RAZAOSOCIAL"), 1, 12);
      m_dados.CIDADE = Copy(Texto(q, "CIDADE"), 1, 8);
      m_dados.BANCO = Texto(q, "BANCONOME");
      m_dados.DURACAO_PIX = StrToIntDef(Trim(Texto(q, "DURACAOPIX")), 5);
    }
  }
  try {
    const TDateTime agora = Now();
    m_dados.DATA = DateToStr(agora);
    m_dados.HORA = TimeToStr(agora);
    m_dados.IDPESSOA = std::to_string(idPessoa);
    m_dados.NOMEPESSOA = nomePessoa;
    m_dados.TXID = Trim(SomenteNumeros(m_dados.DATA) + SomenteNumeros(m_dados.HORA));
    m_dados.DESCRICAO = "Ref. Doc: " + documento;
    m_dados.VALOR = CurrToStr(valor);
    if (m_dados.TIPOCHAVEPIX == 2 || m_dados.TIPOCHAVEPIX == 3) m_dados.CHAVEPIX = SomenteNumeros(m_dados.CHAVEPIX);
    m_dados.QRCODETXT = GeraPayloadPix(StringReplace(m_dados.VALOR, ",", ".", rfReplaceAll), m_dados.CHAVEPIX,
                                       TiraAcentos(m_dados.RAZAO), TiraAcentos(m_dados.DESCRICAO),
                                       TiraAcentos(m_dados.CIDADE), m_dados.TXID);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRotinasPIX::CriaCobrancaPix()
{
  TREVuPSP* provedor = m_psp.REVuPixCD1.PSP();
  if (!provedor) {
    m_dados.PIX_CANCELADO = true;
    return false;
  }
  TREVuPixCobSolicitada& cob = provedor->epCob.CobSolicitada;
  try {
    cob.Clear();
    cob.chave = provedor->ChavePIX;
    cob.calendario.expiracao = 3600;
    const std::string nome = Trim(m_dados.PAGADOR_NOME);
    if (!nome.empty()) {
      cob.devedor.nome = nome;
      const std::string doc = SomenteNumeros(m_dados.PAGADOR_CPFCNPJ);
      if (doc.empty()) throw Exception("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
      (doc.size() <= 11 ? cob.devedor.cpf : cob.devedor.cnpj) = doc;
    }
    cob.valor.original = StrToCurr(m_dados.VALOR).RoundTo(2, TRoundingMode::HalfUp);
    cob.valor.modalidadeAlteracao = false;
  } catch (const std::exception&) {
    // A request the provider would refuse, or charge a wrong amount for, is not sent.
    m_dados.PIX_CANCELADO = true;
    return false;
  }
  try {
    const bool criada = provedor->epCob.CriarCobrancaImediata();
    if (criada) {
      m_dados.TXID = provedor->epCob.CobGerada.txId;
      m_dados.QRCODETXT = Trim(provedor->epCob.CobGerada.pixCopiaECola);
      if (m_dados.QRCODETXT.empty()) m_dados.QRCODETXT = m_psp.REVuPixCD1.GerarQRCodeDinamico(provedor->epCob.CobGerada.location);
    } else {
      m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, provedor->epCob.Problema.AsJSON());
      m_dados.PIX_CANCELADO = true;
    }
    return criada;
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    m_dados.PIX_CANCELADO = true;
    return false;
  }
}

bool TRotinasPIX::DevolvePix(const std::string& endToEndId, Currency valor)
{
  TREVuPSP* provedor = m_psp.REVuPixCD1.PSP();
  if (!provedor) return false;
  try {
    TREVuPixDevolucaoSolicitada& d = provedor->epPix.DevolucaoSolicitada;
    d.Clear();
    d.valor = valor;
    d.natureza = TREVuPIXNaturezaDevolucao::ndNENHUMA;
    d.descricao = "Devolução Pix via estabelecimento";
    const bool aceita = provedor->epPix.SolicitarDevolucaoPix(endToEndId, IdDevolucaoPix(endToEndId));
    if (!aceita) m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, provedor->epPix.Problema.AsJSON());
    return aceita;
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    return false;
  }
}

void TRotinasPIX::AtualizaStatusPix(int idPix, const std::string& status)
{
  TFDConnectionMorv conexao(m_dm);
  conexao.StartTransaction();
  db::Query q(conexao.FDConnection(), &conexao.FDTransaction());
  q.SQL("UPDATE PIX SET PIX.STATUS = :STATUS WHERE PIX.ID = :IDPIX");
  q.ParamByName("STATUS").AsString(status);
  q.ParamByName("IDPIX").AsInteger(idPix);
  q.ExecSQL();
  conexao.Commit();
}

void TRotinasPIX::ImprimeReciboPix(TRelatorio& rel)
{
  if (m_dm.Mensagem().MostraMensagem(eMSG::MSG_CONF, "Deseja visualizar o Recibo do Pix ?") != MsgSim) return;
  try {
    rel.LimpaPrinterOption();
    rel.LimpaVarRel();
    rel.VariavelRel("IDPIX", Variant(m_dados.IDPIX));
    rel.VariavelRel("ESTATICO", Variant(m_dados.QRCODE_ESTATICO));
    m_dm.prmRelatorio = "recibo_pix";
    m_dm.param_morvanex = "EMPRESA";
    rel.ShowReport();
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, e.what());
  }
}

void TRotinasPIX::ImprimeCobrancaPix(TRelatorio& rel, const std::string& qrcode, int id, const std::string& origem,
                                     Currency total)
{
  try {
    rel.LimpaPrinterOption();
    rel.LimpaVarRel();
    rel.VariavelRel("QRCODE", Variant(qrcode));
    rel.VariavelRel("VALORTOTAL", Variant(total));
    rel.VariavelRel("IMAGEPATH", Variant(IncludeTrailingPathDelimiter(ExecutableDir()) + "QRCodeImage.bmp"));
    rel.VariavelRel("ID", Variant(id));
    rel.VariavelRel("ORIGEM", Variant(origem));
    m_dm.prmRelatorio = "cobranca_pix";
    m_dm.param_morvanex = "EMPRESA";
    rel.ShowReport();
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, e.what());
  }
}
