// The parties of the document: the software maker (infRespTec), the delivery and pick-up places, the
// emitter, the recipient and the authorised downloaders.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/routines/uFuncoes.h"
#include "core/routines/uValidacoes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace geranfe {

namespace {

std::string SemPontos(const std::string& s)
{
  std::string r;
  for (char ch : s)
    if (ch != '.') r += ch;
  return r;
}

// The digits of a text as an integer; a text without digits is a conversion error.
int Digitos(const std::string& texto, const std::string& nome)
{
  return IntObrigatorio(SomenteNumeros(texto), nome);
}

// One place (delivery or pick-up) in either pass.
void PreencheLocal(TBuild& b, TLocalNFe& local, const std::string& tabela, bool primeiraPassada)
{
  if (primeiraPassada) {
    const auto linhas = b.Linhas("SELECT R.*, C.IBGE, C.CIDADE, C.ESTADO, N.NOMEPESSOA FROM " + tabela +
                                     " R LEFT JOIN CIDADE C ON R.IDCIDADE = C.CODIGO "
                                     "LEFT JOIN NF N ON N.CODIGO = R.IDNF WHERE R.IDNF = :PARAM",
                                 tabela, {{"PARAM", b.IdNF}});
    if (linhas.empty()) return;
    const TLinha& r = linhas.front();
    local.CNPJCPF = SemPontos(r.Texto("CPFCNPJ"));
    local.xNome = r.Texto("NOMEPESSOA");
    local.xLgr = r.Texto("RUA");
    local.nro = r.Texto("NUMERO");
    local.xBairro = r.Texto("BAIRRO");
    local.xCpl.clear();
    local.cMun = r.IntDef("IBGE", 0);
    local.xMun = r.Texto("CIDADE");
    local.UF = r.Texto("ESTADO");
    local.CEP = IntOuPadrao(r.Texto("OBS"), 99999999);
    local.cPais = 1058;
    local.xPais = "BRASIL";
    const std::string complemento = r.Texto("COMPLEMENTO");
    if (!complemento.empty() && complemento != "0") local.fone = SemPontos(complemento);
    local.Email.clear();
    local.IE.clear();
    if (Trim(r.Texto("CPFCNPJ")).empty()) throw Exception("CNPJ/CPF é obrigatório!");
    if (Trim(local.xLgr).empty()) throw Exception("Logradouro é obrigatório!");
    if (Trim(local.nro).empty()) throw Exception("Número é obrigatório!");
    if (Trim(local.xMun).empty()) throw Exception("Nome do Município (xMun) é obrigatório!");
    return;
  }
  const auto linhas = b.Linhas("SELECT R.*, C.CIDADE, C.IBGE, C.ESTADO FROM " + tabela +
                                   " R LEFT JOIN CIDADE C ON R.IDCIDADE = C.CODIGO WHERE R.IDNF = :PARAM",
                               tabela, {{"PARAM", b.IdNF}});
  if (linhas.empty()) return;
  const TLinha& r = linhas.front();
  local.CNPJCPF = r.Texto("CPFCNPJ");
  local.xLgr = r.Texto("RUA");
  local.nro = r.Texto("NUMERO");
  local.xCpl = r.Texto("COMPLEMENTO");
  local.xBairro = r.Texto("BAIRRO");
  if (r.Texto("ESTADO") != "EX") {
    local.cMun = r.Int("IBGE");
    local.xMun = r.Texto("CIDADE");
  } else {
    local.cMun = 9999999;
    local.xMun = "EXTERIOR";
  }
  local.UF = r.Texto("ESTADO");
}

} // namespace

void PreencheRespTec(TBuild& b)
{
  TinfRespTec& r = b.NFe->infRespTec;
  r.CNPJ = b.Ctx.RespTec.CNPJ;
  r.xContato = b.Ctx.RespTec.xContato;
  r.email = b.Ctx.RespTec.email;
  r.fone = b.Ctx.RespTec.fone;
  const TRespTecConf& csrt = b.Ctx.NFE->Configuracoes.RespTec;
  if (b.Cab.Texto("UF") == "PR" && b.NFe->Ide.tpAmb == TREVuTipoAmbiente::taHomologacao && !csrt.CSRT.empty()) {
    r.idCSRT = csrt.IdCSRT;
    r.hashCSRT = csrt.CSRT;
  }
}

void PreencheLocais(TBuild& b, bool primeiraPassada)
{
  PreencheLocal(b, b.NFe->Entrega, "NF_ENTREGA", primeiraPassada);
  PreencheLocal(b, b.NFe->Retirada, "NF_RETIRADA", primeiraPassada);
}

void PreencheEmitente(TBuild& b)
{
  const TLinha& c = b.Cab;
  TEmit& e = b.NFe->Emit;
  e.CNPJCPF = c.Texto("CNPJCPF");
  e.IE = c.Texto("IE");
  e.xNome = c.Texto("XNOME");
  e.xFant = c.Texto("XFANT");
  e.EnderEmit.fone = c.Texto("FONE");
  e.EnderEmit.CEP = Digitos(c.Texto("CEP"), c.NomeCompleto("CEP"));
  e.EnderEmit.xLgr = c.Texto("XLGR");
  e.EnderEmit.nro = c.Texto("NRO");
  e.EnderEmit.xCpl = c.Texto("XCPL");
  e.EnderEmit.xBairro = c.Texto("XBAIRRO");
  e.EnderEmit.cMun = Digitos(c.Texto("CMUN"), c.NomeCompleto("CMUN"));
  e.EnderEmit.xMun = c.Texto("XMUN");
  e.EnderEmit.UF = c.Texto("UF");
  e.EnderEmit.cPais = 1058;
  e.EnderEmit.xPais = "BRASIL";
  e.IEST = c.Texto("IEST");
  e.IM = c.Texto("IM");
  e.CNAE = c.Texto("CNAE");
  e.CRT = c.Texto("CRT") == "N" ? TdfeCRT::crtRegimeNormal : TdfeCRT::crtSimplesNacional;
}

void PreencheDestinatario(TBuild& b)
{
  const TLinha& c = b.Cab;
  TDest& d = b.NFe->Dest;
  d.xNome = c.Texto("DEST_XNOME");
  d.EnderDest.xLgr = c.Texto("DEST_XLGR");
  d.EnderDest.nro = c.Texto("DEST_XNUM");
  d.EnderDest.xCpl = c.Texto("DEST_XCPL");
  d.EnderDest.fone = c.Texto("DEST_FONE");
  d.EnderDest.xBairro = c.Texto("DEST_XBAIRRO");
  const std::string semCidade = "Destinatário: Não foi informada uma cidade correta no cadastro da pessoa";
  if (c.Texto("DEST_UF") != "EX") {
    if (c.Texto("DEST_CMUN").empty()) throw Exception(semCidade);
    d.EnderDest.cMun = c.Int("DEST_CMUN");
    d.EnderDest.xMun = c.Texto("DEST_XMUN");
    if (c.Texto("DEST_CEP").empty()) throw Exception("Destinatário: CEP inválido");
    d.EnderDest.CEP = c.Int("DEST_CEP");
    d.EnderDest.UF = c.Texto("DEST_UF");
    d.EnderDest.cPais = c.Int("DEST_CPAIS");
    d.EnderDest.xPais = c.Texto("DEST_XPAIS");
    d.CNPJCPF = c.Texto("DEST_CNPJCPF");
    const bool juridica = c.Texto("DEST_PFJ") == "J";
    const std::string ie = c.Texto("DEST_IE");
    const int contribuinte = c.IntDef("CONTRIBUINTEICMS", 0);
    d.IE.clear();
    d.indIEDest = TindIEDest::inNaoContribuinte;
    if (!juridica) {
      if (contribuinte == 1) d.IE = ie;
    } else if (!ie.empty() && b.Modelo55()) {
      d.IE = ie;
      if (contribuinte != 0) d.indIEDest = TindIEDest::inContribuinte;
    }
    if (d.CNPJCPF == "00000000000") d.CNPJCPF.clear();
  } else {
    d.EnderDest.cMun = 9999999;
    if (c.Texto("DEST_XMUN").empty()) throw Exception(semCidade);
    d.EnderDest.xMun = c.Texto("DEST_XMUN");
    d.EnderDest.UF = "EX";
    d.EnderDest.cPais = c.Int("DEST_CMUN");
    d.EnderDest.xPais = b.Ctx.NomePais ? b.Ctx.NomePais(c.Texto("DEST_CMUN")) : std::string();
    if (c.IntDef("INDFINAL", 0) == 1) {
      if (c.Texto("DEST_IE").empty())
        throw Exception("Destinatário: Numero do documento de identificação inválido, informe algum documento que "
                        "identifique-o no cadastro");
      d.idEstrangeiro = c.Texto("DEST_IE");
    } else {
      d.idEstrangeiro.clear();
    }
    d.indIEDest = TindIEDest::inNaoContribuinte;
  }
  const int suframa = c.IntDef("DEST_SUFRAMA", 0);
  if (suframa != 0) {
    d.ISUF = IntToStr(suframa);
    d.indIEDest = c.IntDef("CONTRIBUINTEICMS", 0) != 0 ? TindIEDest::inContribuinte : TindIEDest::inIsento;
  } else if (c.IntDef("ISENTO", 0) == 1) {
    d.indIEDest = TindIEDest::inIsento;
  }
}

void PreencheAutXML(TBuild& b)
{
  const std::string emitente = b.NFe->Emit.CNPJCPF;
  try {
    const std::string cpf = b.Config.Texto("CONT_CPF");
    if (ValidaCPF(cpf) && cpf != emitente) b.NFe->autXML.New().CNPJCPF = cpf;
  } catch (const std::exception&) {
    // An accountant the register cannot give is left out; the document goes without it.
  }
  try {
    const std::string cnpj = b.Config.Texto("CONT_CNPJ");
    if (!cnpj.empty() && ValidaCNPJ(cnpj) && cnpj != emitente) b.NFe->autXML.New().CNPJCPF = cnpj;
  } catch (const std::exception&) {
  }
}

} // namespace geranfe
