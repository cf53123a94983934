#include "payments/boleto/REVuBoletoIni.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/print/REVuBoletoFCClass.h"

#include "platform/crypto/SecretStore.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <memory>

namespace {

const char* const kBancoNaoDefinido = "Banco não definido ou não implementado no REVuBoleto!";

// An INI over `text`, read in memory: the text carries passwords and must never reach a file.
std::unique_ptr<TMemIniFile> IniDeTexto(const std::string& text) {
    auto ini = std::make_unique<TMemIniFile>(std::string());
    ini->SetStrings(text);
    return ini;
}

// "\xHH" escapes replaced by the character of that code.
std::string TrocarEscapes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() + 0 && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) && std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// An ordinal in [0, count), `atual` when the key is absent or not an integer; a value outside
// the range is refused naming the key.
template <class E>
E Ordinal(const TMemIniFile& ini, const char* sec, const char* key, E atual, int count, int base = 0) {
    const int v = ini.ReadInteger(sec, key, static_cast<int>(atual));
    if (v < base || v >= base + count)
        throw EREVuBoleto(std::string("Valor inválido para ") + sec + "." + key + ": " + std::to_string(v));
    return static_cast<E>(v);
}

// Money read as decimal text (never through a binary float), `atual` when absent or not a number.
Currency Dinheiro(const TMemIniFile& ini, const char* sec, const std::string& key, Currency atual) {
    const std::string t = Trim(ini.ReadString(sec, key, ""));
    if (t.empty()) return atual;
    return StrToCurrDef(StringReplace(t, ".", ",", rfReplaceAll), atual);
}

std::string Linhas(const std::string& s) { return StringReplace(s, "|", "\r\n", rfReplaceAll); }
std::string Barras(const TStringList& l) {
    std::string out;
    for (int i = 0; i < l.Count(); ++i) out += (i ? "|" : "") + l[i];
    return out;
}

TDateTime Data(const TMemIniFile& ini, const std::string& sec, const char* key, TDateTime def) {
    return StrToDateDef(Trim(ini.ReadString(sec, key, "")), def);
}

}  // namespace

TREVuBoletoIni::TREVuBoletoIni(TREVuBoleto& boleto, crypto::TSecretStore* secrets, std::vector<std::string> pastas)
    : m_boleto(boleto), m_secrets(secrets), m_pastas(std::move(pastas)) {}

std::string TREVuBoletoIni::ArquivoDeTexto(const std::string& section, const std::string& key,
                                           const std::string& value) const {
    if (!m_deTexto || value.empty()) return value;
    if (value.find_first_of("/\\:") != std::string::npos || value == "." || value == "..")
        throw EREVuBoleto("Valor inválido para " + section + "." + key + ": " + value);
    return m_pastas.empty() ? value : IncludeTrailingPathDelimiter(m_pastas.front()) + value;
}

bool TREVuBoletoIni::LerArqIni(const std::string& AIniBoletos, TREVuIniOrigem origem) {
    std::unique_ptr<TMemIniFile> ini;
    m_deTexto = origem == TREVuIniOrigem::Texto;
    if (m_deTexto) {
        if (Trim(AIniBoletos).empty()) throw Exception("String INI informada não é válida.");
        ini = IniDeTexto(TrocarEscapes(AIniBoletos));
    } else {
        if (Trim(AIniBoletos).empty() || AIniBoletos.size() > 254)
            throw Exception("String INI informada não é válida.");
        if (!FileExists(AIniBoletos)) throw Exception("Arquivo: " + AIniBoletos + " não encontrado.");
        ini = std::make_unique<TMemIniFile>(AIniBoletos);
    }
    bool result = false;
    if (ini->SectionExists("Cedente")) { LerCedente(*ini); result = true; }
    if (ini->SectionExists("BoletoConfig")) {
        m_boleto.PrefixArqRemessa = ini->ReadString("BANCO", "PrefixArqRemessa", m_boleto.PrefixArqRemessa);
        m_boleto.Homologacao = ini->ReadBool("BANCO", "Homologacao", m_boleto.Homologacao);
        m_boleto.ImprimirMensagemPadrao = ini->ReadBool("BANCO", "ImprimirMensagemPadrao", m_boleto.ImprimirMensagemPadrao);
        m_boleto.LeCedenteRetorno = ini->ReadBool("BANCO", "LeCedenteRetorno", m_boleto.LeCedenteRetorno);
        m_boleto.LerNossoNumeroCompleto = ini->ReadBool("BANCO", "LerNossoNumeroCompleto", m_boleto.LerNossoNumeroCompleto);
        m_boleto.RemoveAcentosArqRemessa = ini->ReadBool("BANCO", "RemoveAcentosArqRemessa", m_boleto.RemoveAcentosArqRemessa);
    }
    if (ini->SectionExists("Banco")) { LerBanco(*ini); result = true; }
    if (ini->SectionExists("Conta")) {
        auto& c = m_boleto.Cedente();
        c.SetConta(ini->ReadString("CONTA", "Conta", c.Conta()));
        c.ContaDigito = ini->ReadString("CONTA", "DigitoConta", c.ContaDigito);
        c.SetAgencia(ini->ReadString("CONTA", "Agencia", c.Agencia()));
        c.AgenciaDigito = ini->ReadString("CONTA", "DigitoAgencia", c.AgenciaDigito);
        c.DigitoVerificadorAgenciaConta = ini->ReadString("CONTA", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
        result = true;
    }
    if (ini->SectionExists("ARQUIVOS")) {
        Arquivos.LogNivel = Ordinal(*ini, "ARQUIVOS", "LogNivel", Arquivos.LogNivel, 5);
        if (ini->ValueExists("ARQUIVOS", "PathGravarRegistro"))
            Arquivos.PathGravarRegistro = ArquivoDeTexto("ARQUIVOS", "PathGravarRegistro", ini->ReadString("ARQUIVOS", "PathGravarRegistro", ""));
        if (ini->ValueExists("ARQUIVOS", "NomeArquivoLog"))
            Arquivos.NomeArquivoLog = ArquivoDeTexto("ARQUIVOS", "NomeArquivoLog", ini->ReadString("ARQUIVOS", "NomeArquivoLog", ""));
    }
    if (ini->SectionExists("WEBSERVICE")) { LerWebService(*ini); result = true; }
    if (ini->SectionExists("Titulo") || ini->SectionExists("Titulo1")) {
        LerTitulos(*ini);
        result = true;
    }
    if (ini->SectionExists("ConsultaAPI")) { LerConsulta(*ini); result = true; }
    return result;
}

void TREVuBoletoIni::LerCedente(const TMemIniFile& ini) {
    const char* S = "CEDENTE";
    auto& c = m_boleto.Cedente();
    const int pessoa = ini.ReadInteger(S, "TipoPessoa", 1);
    c.TipoInscricao = ini.ReadInteger(S, "TipoInscricao", pessoa) == 0 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    c.Nome = ini.ReadString(S, "Nome", c.Nome);
    c.FantasiaCedente = ini.ReadString(S, "FantasiaCedente", c.FantasiaCedente);
    c.SetCNPJCPF(ini.ReadString(S, "CNPJCPF", c.CNPJCPF()));
    c.Logradouro = ini.ReadString(S, "Logradouro", c.Logradouro);
    c.NumeroRes = ini.ReadString(S, "Numero", c.NumeroRes);
    c.Bairro = ini.ReadString(S, "Bairro", c.Bairro);
    c.Cidade = ini.ReadString(S, "Cidade", c.Cidade);
    c.CEP = ini.ReadString(S, "CEP", c.CEP);
    c.Complemento = ini.ReadString(S, "Complemento", c.Complemento);
    c.UF = ini.ReadString(S, "UF", c.UF);
    c.Telefone = ini.ReadString(S, "Telefone", c.Telefone);
    c.CodigoCedente = ini.ReadString(S, "CodigoCedente", c.CodigoCedente);
    c.Modalidade = ini.ReadString(S, "MODALIDADE", c.Modalidade);
    c.CodigoTransmissao = ini.ReadString(S, "CODTRANSMISSAO", c.CodigoTransmissao);
    c.Convenio = ini.ReadString(S, "CONVENIO", c.Convenio);
    c.CaracTitulo = Ordinal(ini, S, "CaracTitulo", c.CaracTitulo, 9);
    c.TipoCarteira = Ordinal(ini, S, "TipoCarteira", c.TipoCarteira, 3);
    // Read as written: the stored 1 (Tradicional) or 2 (Escritural).
    c.TipoDocumento = Ordinal(ini, S, "TipoDocumento", c.TipoDocumento, 2, 1);
    c.DigitoVerificadorAgenciaConta = ini.ReadString(S, "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
    c.IdentDistribuicao = Ordinal(ini, S, "IdentDistribuicao", c.IdentDistribuicao, 2);
    c.Operacao = ini.ReadString(S, "Operacao", c.Operacao);
    c.CodigoFlash = ini.ReadString(S, "CodigoFlash", c.CodigoFlash);
    c.IntegradoraBoleto = Ordinal(ini, S, "IntegradoraBoleto", c.IntegradoraBoleto, 2);
    c.PIX().Chave = ini.ReadString(S, "PIX.Chave", "");
    c.PIX().TipoChavePIX = Ordinal(ini, S, "PIX.TipoChavePIX", TREVuPIXTipoChave{}, 6);
    if (auto* fc = m_boleto.REVuBoletoFC())
        fc->LayOut = Ordinal(ini, S, "LAYOUTBOL", fc->LayOut, static_cast<int>(TREVuBolLayOut::lCarneA5) + 1);
    c.ResponEmissao = Ordinal(ini, S, "RespEmis", c.ResponEmissao, 5);
}

void TREVuBoletoIni::LerBanco(const TMemIniFile& ini) {
    const char* S = "BANCO";
    auto& b = m_boleto.Banco();
    const int numero = ini.ReadInteger(S, "Numero", 0);
    const int tipo = ini.ReadInteger(S, "TipoCobranca", 0);
    const int indice = ini.ReadInteger(S, "IndiceREVu", tipo);
    const int versaoArquivo = ini.ReadInteger(S, "VersaoArquivo", 0);
    const int versaoLote = ini.ReadInteger(S, "VersaoLote", 0);
    const int correspondente = ini.ReadInteger(S, "NumeroCorrespondente", 0);
    const std::string key = ini.ReadString(S, "KeySoftwareHouse", "");
    const std::string local = ini.ReadString(S, "LocalPagamento", "");
    if (!local.empty()) b.SetLocalPagamento(local);
    const std::string orient = ini.ReadString(S, "OrientacoesBanco", "");
    if (!orient.empty()) { TStringList l; l.SetText(Linhas(orient)); b.SetOrientacoesBanco(l); }
    b.SetCasasDecimaisMoraJuros(ini.ReadInteger(S, "CasasDecimaisMoraJuros", b.CasasDecimaisMoraJuros()));
    const std::string densidade = ini.ReadString(S, "DensidadeGravacao", b.DensidadeGravacao());
    b.CIP = ini.ReadString(S, "CIP", b.CIP);
    if (ini.ValueExists(S, "PrefixArqRemessa")) m_boleto.PrefixArqRemessa = ini.ReadString(S, "PrefixArqRemessa", "");
    m_boleto.Homologacao = ini.ReadBool(S, "Homologacao", m_boleto.Homologacao);
    m_boleto.ImprimirMensagemPadrao = ini.ReadBool(S, "ImprimirMensagemPadrao", m_boleto.ImprimirMensagemPadrao);
    m_boleto.LeCedenteRetorno = ini.ReadBool(S, "LeCedenteRetorno", m_boleto.LeCedenteRetorno);
    m_boleto.LerNossoNumeroCompleto = ini.ReadBool(S, "LerNossoNumeroCompleto", m_boleto.LerNossoNumeroCompleto);
    m_boleto.RemoveAcentosArqRemessa = ini.ReadBool(S, "RemoveAcentosArqRemessa", m_boleto.RemoveAcentosArqRemessa);
    if (ini.ValueExists(S, "CNAB"))
        m_boleto.LayoutRemessa = ini.ReadInteger(S, "CNAB", 1) == 0 ? TREVuLayoutRemessa::c240 : TREVuLayoutRemessa::c400;
    if (indice > 0) {
        if (indice > static_cast<int>(TREVuTipoCobranca::cobBancoAsaas))
            throw EREVuBoleto("Valor inválido para BANCO.IndiceREVu: " + std::to_string(indice));
        b.SetTipoCobranca(static_cast<TREVuTipoCobranca>(indice));
    } else if (numero > 0) {
        b.SetTipoCobranca(TREVuBoleto::GetTipoCobranca(numero));
    }
    if (Trim(b.Nome()) == "Não definido") throw EREVuBoleto(kBancoNaoDefinido);
    if (versaoArquivo != 0) b.SetLayoutVersaoArquivo(versaoArquivo);
    if (versaoLote > 0) b.SetLayoutVersaoLote(versaoLote);
    if (correspondente > 0) b.SetNumeroCorrespondente(correspondente);
    if (!densidade.empty()) b.SetDensidadeGravacao(densidade);
    if (!key.empty()) m_boleto.KeySoftwareHouse = key;
}

void TREVuBoletoIni::LerWebService(const TMemIniFile& ini) {
    const char* S = "WEBSERVICE";
    auto& ws = m_boleto.Cedente().CedenteWS();
    auto& cfg = m_boleto.Configuracoes.WebService;
    // Secrets may come in the secret store's form; they are kept in memory only.
    auto segredo = [&](const char* key, const std::string& atual) {
        std::string v = ini.ReadString(S, key, atual);
        if (m_secrets && crypto::TSecretStore::IsEncrypted(v)) v = m_secrets->Decrypt(v);
        return v;
    };
    ws.ClientID = ini.ReadString(S, "ClientID", ws.ClientID);
    ws.ClientSecret = segredo("ClientSecret", ws.ClientSecret);
    ws.KeyUser = segredo("KeyUser", ws.KeyUser);
    ws.IndicadorPix = ini.ReadBool(S, "IndicadorPix", ws.IndicadorPix);
    ws.Scope = ini.ReadString(S, "Scope", ws.Scope);
    WebService.UseCertificateHTTP = ini.ReadBool(S, "UseCertificateHTTP", WebService.UseCertificateHTTP);
    cfg.Ambiente = Ordinal(ini, S, "Ambiente", cfg.Ambiente, 3);
    WebService.SSLHttpLib = ini.ReadInteger(S, "SSLHttpLib", WebService.SSLHttpLib);
    WebService.SSLCryptLib = ini.ReadInteger(S, "SSLCryptLib", WebService.SSLCryptLib);
    WebService.SSLXmlSignLib = ini.ReadInteger(S, "SSLXmlSignLib", WebService.SSLXmlSignLib);
    WebService.SSLType = ini.ReadInteger(S, "SSLType", WebService.SSLType);
    cfg.VersaoDF = ini.ReadString(S, "VersaoDF", cfg.VersaoDF);
    WebService.VersaoDF = cfg.VersaoDF;
    if (ini.ValueExists(S, "Senha")) {
        std::string senha = ini.ReadString(S, "Senha", "");
        if (!m_secrets) WebService.SetSenhaGuardada("");
        else WebService.SetSenhaGuardada(crypto::TSecretStore::IsEncrypted(senha) ? senha : m_secrets->Encrypt(senha));
    }
    for (auto [key, field] : {std::pair{"ArquivoCRT", &WebService.ArquivoCRT},
                              std::pair{"ArquivoKEY", &WebService.ArquivoKEY},
                              std::pair{"ArquivoPFX", &WebService.ArquivoPFX}})
        if (ini.ValueExists(S, key)) *field = ArquivoDeTexto(S, key, ini.ReadString(S, key, ""));
}

void TREVuBoletoIni::LerTitulos(const TMemIniFile& ini) {
    if (Trim(m_boleto.Banco().Nome()) == "Não definido") throw EREVuBoleto(kBancoNaoDefinido);
    for (int i = 1;; ++i) {
        std::string S = "Titulo" + std::to_string(i);
        std::string doc = ini.ReadString(S, "NumeroDocumento", "FIM");
        if (doc == "FIM" && i == 1) { S = "Titulo"; doc = ini.ReadString(S, "NumeroDocumento", "FIM"); }
        if (doc == "FIM") break;
        const char* s = S.c_str();
        auto& t = m_boleto.CriarTituloNaLista();
        const std::string mensagem = ini.ReadString(s, "Mensagem", "");
        const std::string detalhamento = ini.ReadString(s, "Detalhamento", "");
        const std::string informativo = ini.ReadString(s, "Informativo", "");
        t.Aceite = Ordinal(ini, s, "Aceite", TREVuAceiteTitulo::atNao, 2);
        t.Sacado().Pessoa = Ordinal(ini, s, "Sacado.Pessoa", TREVuPessoa::pOutras, 4);
        t.OcorrenciaOriginal().Tipo = Ordinal(ini, s, "OcorrenciaOriginal.TipoOcorrencia", TREVuTipoOcorrencia{}, kTipoOcorrenciaCount);
        t.SetTipoDiasProtesto(Ordinal(ini, s, "TipoDiasProtesto", TREVuTipoDiasIntrucao::diCorridos, 2));
        t.SetTipoDiasNegativacao(Ordinal(ini, s, "TipoDiasNegativacao", TREVuTipoDiasIntrucao::diCorridos, 2));
        t.Emissao().OrgaoNegativador = ini.ReadString(s, "OrgaoNegativador", "");
        t.TipoImpressao = Ordinal(ini, s, "TipoImpressao", TREVuTipoImpressao::tipNormal, 2);
        t.TipoDesconto = Ordinal(ini, s, "TipoDesconto", TREVuTipoDesconto{}, 8);
        t.Emissao().TipoDesconto2 = Ordinal(ini, s, "TipoDesconto2", TREVuTipoDesconto{}, 8);
        t.Emissao().TipoDesconto3 = Ordinal(ini, s, "TipoDesconto3", TREVuTipoDesconto{}, 8);
        t.CodigoDesconto = Ordinal(ini, s, "CodigoDesconto", TREVuCodigoDesconto{}, 3);
        t.CarteiraEnvio = Ordinal(ini, s, "CarteiraEnvio", TREVuCarteiraEnvio{}, 3);
        t.MultaValorFixo = ini.ReadBool(s, "MultaValorFixo", false);
        t.CodigoNegativacao = Ordinal(ini, s, "CodigoNegativacao", TREVuCodigoNegativacao::cnNaoProtestar, 8);
        const std::string local = ini.ReadString(s, "LocalPagamento", "");
        t.SetVencimento(Data(ini, S, "Vencimento", Now()));
        t.DataDocumento = Data(ini, S, "DataDocumento", Now());
        t.DataProcessamento = Data(ini, S, "DataProcessamento", Now());
        t.DataAbatimento = Data(ini, S, "DataAbatimento", TDateTime());
        t.DataDesconto = Data(ini, S, "DataDesconto", TDateTime());
        t.Emissao().DataDesconto2 = Data(ini, S, "DataDesconto2", TDateTime());
        t.Emissao().DataDesconto3 = Data(ini, S, "DataDesconto3", TDateTime());
        t.DataMoraJuros = Data(ini, S, "DataMoraJuros", TDateTime());
        t.DataMulta = Data(ini, S, "DataMulta", TDateTime());
        t.SetDiasDeProtesto(ini.ReadInteger(s, "DiasDeProtesto", 0));
        if (t.DiasDeProtesto() == 0) t.SetDataProtesto(Data(ini, S, "DataProtesto", TDateTime()));
        t.SetDiasDeNegativacao(ini.ReadInteger(s, "DiasDeNegativacao", 0));
        if (t.DiasDeNegativacao() == 0) t.SetDataNegativacao(Data(ini, S, "DataNegativacao", TDateTime()));
        t.DataBaixa = Data(ini, S, "DataBaixa", TDateTime());
        t.DataLimitePagto = Data(ini, S, "DataLimitePagto", TDateTime());
        if (!Trim(local).empty()) t.LocalPagamento = local;
        t.NumeroDocumento = doc;
        t.EspecieDoc = ini.ReadString(s, "Especie", t.EspecieDoc);
        t.SetCarteira(Trim(ini.ReadString(s, "Carteira", "")));
        t.SetNossoNumero(ini.ReadString(s, "NossoNumero", ""));
        t.Emissao().NossoNumeroCorrespondente = ini.ReadString(s, "NossoNumeroCorrespondente", "");
        t.SetValorDocumento(Dinheiro(ini, s, "ValorDocumento", t.ValorDocumento()));
        auto& p = t.Sacado();
        p.NomeSacado = ini.ReadString(s, "Sacado.NomeSacado", "");
        p.Logradouro = ini.ReadString(s, "Sacado.Logradouro", "");
        p.Numero = ini.ReadString(s, "Sacado.Numero", "");
        p.Bairro = ini.ReadString(s, "Sacado.Bairro", "");
        p.Complemento = ini.ReadString(s, "Sacado.Complemento", "");
        p.Cidade = ini.ReadString(s, "Sacado.Cidade", "");
        p.UF = ini.ReadString(s, "Sacado.UF", "");
        std::string doc2;
        for (char ch : ini.ReadString(s, "Sacado.CNPJCPF", ""))
            if (std::isalnum(static_cast<unsigned char>(ch))) doc2 += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        p.CNPJCPF = doc2;
        p.CEP = OnlyNumber(ini.ReadString(s, "Sacado.CEP", ""));
        p.Email = ini.ReadString(s, "Sacado.Email", p.Email);
        t.EspecieMod = ini.ReadString(s, "EspecieMod", t.EspecieMod);
        t.Mensagem.SetText(Linhas(mensagem));
        t.Emissao().Detalhamento.SetText(Linhas(detalhamento));
        t.Emissao().Informativo.SetText(Linhas(informativo));
        t.Instrucao1 = ini.ReadString(s, "Instrucao1", t.Instrucao1);
        t.Instrucao2 = ini.ReadString(s, "Instrucao2", t.Instrucao2);
        t.Instrucao3 = ini.ReadString(s, "Instrucao3", t.Instrucao3);
        t.SetTotalParcelas(ini.ReadInteger(s, "TotalParcelas", t.TotalParcelas()));
        t.SetParcela(ini.ReadInteger(s, "Parcela", t.Parcela()));
        t.ValorAbatimento = Dinheiro(ini, s, "ValorAbatimento", t.ValorAbatimento);
        t.ValorDesconto = Dinheiro(ini, s, "ValorDesconto", t.ValorDesconto);
        t.Emissao().ValorDesconto2 = Dinheiro(ini, s, "ValorDesconto2", t.Emissao().ValorDesconto2);
        t.Emissao().ValorDesconto3 = Dinheiro(ini, s, "ValorDesconto3", t.Emissao().ValorDesconto3);
        t.ValorMoraJuros = ini.ReadFloat(s, "ValorMoraJuros", t.ValorMoraJuros);
        t.ValorIOF = Dinheiro(ini, s, "ValorIOF", t.ValorIOF);
        t.ValorOutrasDespesas = Dinheiro(ini, s, "ValorOutrasDespesas", t.ValorOutrasDespesas);
        t.SeuNumero = ini.ReadString(s, "SeuNumero", t.SeuNumero);
        t.PercentualMulta = ini.ReadFloat(s, "PercentualMulta", t.PercentualMulta);
        t.SetCodigoMora(ini.ReadString(s, "CodigoMora", "1"));
        if (t.ValorMoraJuros > 0 && t.CodigoMora() == "0") t.SetCodigoMora("1");
        t.CodigoMulta = Ordinal(ini, s, "CodigoMulta", TREVuCodigoMulta{}, 3);
        t.CodigoMoraJuros = Ordinal(ini, s, "CodigoMoraJuros", TREVuCodigoJuros::cjIsento, 5);
        t.SetCodigoGeracao(ini.ReadString(s, "CodigoGeracao", "2"));
        t.Emissao().Competencia = ini.ReadString(s, "Competencia", t.Emissao().Competencia);
        t.Emissao().ArquivoLogoEmp =
            ArquivoDeTexto(S, "ArquivoLogoEmp", ini.ReadString(s, "ArquivoLogoEmp", t.Emissao().ArquivoLogoEmp));
        t.Verso = ini.ReadBool(s, "Verso", false);
        t.QrCode().emv = ini.ReadString(s, "QrCode.emv", "");
        t.QrCode().url = ini.ReadString(s, "QrCode.url", "");
        t.QrCode().txId = ini.ReadString(s, "QrCode.txId", "");
        t.TipoPagamento = Ordinal(ini, s, "TipoPagamento", TTipo_Pagamento::tpNao_Aceita_Valor_Divergente, 4);
        t.Emissao().QtdePagamentoParcial = ini.ReadInteger(s, "QtdePagamentoParcial", 0);
        t.Emissao().QtdeParcelas = ini.ReadInteger(s, "QtdeParcelas", 0);
        // NF-e sections: "NFe<i>" or "NFe<i>-1", then "NFe<i>-<j>".
        const std::string base = "NFe" + std::to_string(i);
        for (int j = 1;; ++j) {
            std::string N = j == 1 ? base : base + "-" + std::to_string(j);
            std::string chave = ini.ReadString(N, "ChaveNFe", "FIM");
            if (j == 1 && chave == "FIM") { N = base + "-1"; chave = ini.ReadString(N, "ChaveNFe", "FIM"); }
            if (chave == "FIM" || chave.empty()) break;
            auto& nfe = t.CriarNFeNaLista();
            nfe.NumNFe = ini.ReadString(N, "NumNFe", "");
            nfe.ValorNFe = Dinheiro(ini, N.c_str(), "ValorNFe", Currency());
            nfe.EmissaoNFe = Data(ini, N, "EmissaoNFe", TDateTime());
            nfe.ChaveNFe = chave;
        }
    }
}

void TREVuBoletoIni::LerConsulta(const TMemIniFile& ini) {
    const char* S = "ConsultaAPI";
    auto& f = m_boleto.Configuracoes.WebService.Filtro;
    f.Clear();
    f.indicadorSituacao = Ordinal(ini, S, "IndicadorSituacaoBoleto", TREVuIndicadorSituacaoBoleto::isbNenhum, 4);
    m_boleto.NaoPermiteFiltroWSNenhum();
    f.boletoVencido = Ordinal(ini, S, "boletoVencido", TREVuIndicadorBoletoVencido::ibvNenhum, 3);
    const std::string im = Trim(ini.ReadString(S, "DataInicioMovimento", "0"));
    const std::string iv = Trim(ini.ReadString(S, "DataInicioVencimento", "0"));
    const std::string ir = Trim(ini.ReadString(S, "DataInicioRegistro", "0"));
    if (im == "0" && iv == "0" && ir == "0") throw EREVuBoleto("Nenhuma Data Definida para Consulta!");
    f.dataMovimento.DataInicio = StrToDateDef(im, TDateTime());
    f.dataVencimento.DataInicio = StrToDateDef(iv, TDateTime());
    f.dataRegistro.DataInicio = StrToDateDef(ir, TDateTime());
    f.dataMovimento.DataFinal = StrToDateDef(Trim(ini.ReadString(S, "DataFinalMovimento", im)), TDateTime());
    f.dataVencimento.DataFinal = StrToDateDef(Trim(ini.ReadString(S, "DataFinalVencimento", iv)), TDateTime());
    f.dataRegistro.DataFinal = StrToDateDef(Trim(ini.ReadString(S, "DataFinalRegistro", ir)), TDateTime());
    f.cnpjCpfPagador = ini.ReadString(S, "cnpjCpfPagador", "");
    f.contaCaucao = ini.ReadInteger(S, "ContaCaucao", 0);
    f.codigoEstadoTituloCobranca = ini.ReadInteger(S, "CodigoEstadoTituloCobranca", 0);
    f.modalidadeCobranca = ini.ReadInteger(S, "ModalidadeCobranca", 0);
    f.carteira = ini.ReadInteger(S, "Carteira", 0);
    f.carteiraVariacao = ini.ReadInteger(S, "CarteiraVariacao", 0);
    f.NumeroProtocolo = ini.ReadInteger(S, "NumeroProtocolo", 0);
    f.indiceContinuidade = ini.ReadInteger(S, "IndiceContinuidade", 0);
    f.Identificador = ini.ReadString(S, "Identificador", "");
}

std::string TREVuBoletoIni::GravarArqIni(const std::string& DirIniRetorno, const std::string& NomeArquivo,
                                         bool SomenteConfig) {
    std::string dir = Trim(DirIniRetorno);
    if (!dir.empty()) dir = IncludeTrailingPathDelimiter(dir);
    TMemIniFile ini(dir + (NomeArquivo.empty() ? std::string("Retorno.ini") : NomeArquivo));
    auto& c = m_boleto.Cedente();
    auto& b = m_boleto.Banco();
    auto i = [](auto e) { return static_cast<int>(e); };
    const char* C = "CEDENTE";
    ini.WriteString(C, "CNPJCPF", c.CNPJCPF());
    ini.WriteString(C, "Nome", c.Nome);
    ini.WriteString(C, "FantasiaCedente", c.FantasiaCedente);
    ini.WriteString(C, "Logradouro", c.Logradouro);
    ini.WriteString(C, "Numero", c.NumeroRes);
    ini.WriteString(C, "Complemento", c.Complemento);
    ini.WriteString(C, "Bairro", c.Bairro);
    ini.WriteString(C, "Cidade", c.Cidade);
    ini.WriteString(C, "UF", c.UF);
    ini.WriteString(C, "CEP", c.CEP);
    ini.WriteString(C, "Telefone", c.Telefone);
    ini.WriteString(C, "CodigoCedente", c.CodigoCedente);
    ini.WriteString(C, "MODALIDADE", c.Modalidade);
    ini.WriteString(C, "CODTRANSMISSAO", c.CodigoTransmissao);
    ini.WriteString(C, "CONVENIO", c.Convenio);
    ini.WriteString("CONTA", "Conta", c.Conta());
    ini.WriteString("CONTA", "DigitoConta", c.ContaDigito);
    ini.WriteString("CONTA", "Agencia", c.Agencia());
    ini.WriteString("CONTA", "DigitoAgencia", c.AgenciaDigito);
    ini.WriteString("CONTA", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
    ini.WriteInteger(C, "CaracTitulo", i(c.CaracTitulo));
    ini.WriteInteger(C, "TipoDocumento", i(c.TipoDocumento));
    ini.WriteInteger(C, "TipoCarteira", i(c.TipoCarteira));
    ini.WriteInteger(C, "TipoInscricao", i(c.TipoInscricao) == 0 ? 0 : 1);
    ini.WriteInteger(C, "IdentDistribuicao", i(c.IdentDistribuicao));
    ini.WriteInteger(C, "RespEmis", i(c.ResponEmissao));
    ini.WriteString(C, "Operacao", c.Operacao);
    ini.WriteString(C, "CodigoFlash", c.CodigoFlash);
    ini.WriteInteger(C, "IntegradoraBoleto", i(c.IntegradoraBoleto));
    ini.WriteString(C, "PIX.Chave", c.PIX().Chave);
    ini.WriteInteger(C, "PIX.TipoChavePIX", i(c.PIX().TipoChavePIX));
    if (auto* fc = m_boleto.REVuBoletoFC()) ini.WriteInteger(C, "LAYOUTBOL", i(fc->LayOut));
    const char* B = "BANCO";
    ini.WriteInteger(B, "Numero", b.Numero());
    ini.WriteInteger(B, "IndiceREVu", i(b.TipoCobranca()));
    ini.WriteInteger(B, "VersaoArquivo", b.LayoutVersaoArquivo());
    ini.WriteInteger(B, "VersaoLote", b.LayoutVersaoLote());
    ini.WriteInteger(B, "NumeroCorrespondente", b.NumeroCorrespondente());
    ini.WriteString(B, "OrientacoesBanco", Barras(b.OrientacoesBanco()));
    ini.WriteString(B, "LocalPagamento", b.LocalPagamento());
    ini.WriteInteger(B, "CasasDecimaisMoraJuros", b.CasasDecimaisMoraJuros());
    ini.WriteString(B, "DensidadeGravacao", b.DensidadeGravacao());
    ini.WriteString(B, "CIP", b.CIP);
    ini.WriteString(B, "KeySoftwareHouse", m_boleto.KeySoftwareHouse);
    ini.WriteString(B, "PrefixArqRemessa", m_boleto.PrefixArqRemessa);
    ini.WriteInteger(B, "CNAB", m_boleto.LayoutRemessa == TREVuLayoutRemessa::c240 ? 0 : 1);
    ini.WriteBool(B, "Homologacao", m_boleto.Homologacao);
    ini.WriteBool(B, "ImprimirMensagemPadrao", m_boleto.ImprimirMensagemPadrao);
    ini.WriteBool(B, "LeCedenteRetorno", m_boleto.LeCedenteRetorno);
    ini.WriteBool(B, "LerNossoNumeroCompleto", m_boleto.LerNossoNumeroCompleto);
    ini.WriteBool(B, "RemoveAcentosArqRemessa", m_boleto.RemoveAcentosArqRemessa);
    ini.WriteInteger("ARQUIVOS", "LogNivel", i(Arquivos.LogNivel));
    ini.WriteString("ARQUIVOS", "PathGravarRegistro", Arquivos.PathGravarRegistro);
    ini.WriteString("ARQUIVOS", "NomeArquivoLog", Arquivos.NomeArquivoLog);
    const char* W = "WEBSERVICE";
    const auto& ws = c.CedenteWS();
    const auto& cfg = m_boleto.Configuracoes.WebService;
    ini.WriteString(W, "ClientID", ws.ClientID);
    ini.WriteBool(W, "IndicadorPix", ws.IndicadorPix);
    ini.WriteString(W, "Scope", ws.Scope);
    ini.WriteBool(W, "UseCertificateHTTP", WebService.UseCertificateHTTP);
    ini.WriteInteger(W, "Ambiente", i(cfg.Ambiente));
    ini.WriteInteger(W, "SSLHttpLib", WebService.SSLHttpLib);
    ini.WriteInteger(W, "SSLCryptLib", WebService.SSLCryptLib);
    ini.WriteInteger(W, "SSLXmlSignLib", WebService.SSLXmlSignLib);
    ini.WriteInteger(W, "SSLType", WebService.SSLType);
    ini.WriteString(W, "VersaoDF", cfg.VersaoDF);
    ini.WriteString(W, "ArquivoCRT", WebService.ArquivoCRT);
    ini.WriteString(W, "ArquivoKEY", WebService.ArquivoKEY);
    ini.WriteString(W, "ArquivoPFX", WebService.ArquivoPFX);
    if (!SomenteConfig) {
        int n = 0;
        auto& lista = m_boleto.ListadeBoletos();
        for (int k0 = 0; k0 < lista.Count(); ++k0) {
            auto& t = lista.Objects(k0);
            const std::string S = "Titulo" + std::to_string(++n);
            auto money = [&](const char* k, Currency v) { ini.WriteString(S, k, CurrToStr(v)); };
            ini.WriteString(S, "Sacado.NomeSacado", t.Sacado().NomeSacado);
            ini.WriteString(S, "Sacado.CNPJCPF", t.Sacado().CNPJCPF);
            ini.WriteString(S, "Sacado.CEP", t.Sacado().CEP);
            ini.WriteString(S, "Sacado.Cidade", t.Sacado().Cidade);
            ini.WriteString(S, "Sacado.UF", t.Sacado().UF);
            ini.WriteString(S, "Sacado.Logradouro", t.Sacado().Logradouro);
            ini.WriteDate(S, "Vencimento", t.Vencimento());
            ini.WriteDate(S, "DataRegistro", t.Emissao().DataRegistro);
            ini.WriteDate(S, "DataDocumento", t.DataDocumento);
            ini.WriteString(S, "NumeroDocumento", t.NumeroDocumento);
            ini.WriteString(S, "Especie", t.EspecieDoc);
            ini.WriteDate(S, "DataProcessamento", t.DataProcessamento);
            ini.WriteString(S, "NossoNumero", t.NossoNumero());
            ini.WriteString(S, "NossoNumeroCorrespondente", t.Emissao().NossoNumeroCorrespondente);
            ini.WriteString(S, "Carteira", t.Carteira());
            money("ValorDocumento", t.ValorDocumento());
            ini.WriteDate(S, "DataOcorrencia", t.DataOcorrencia);
            ini.WriteDate(S, "DataCredito", t.DataCredito);
            ini.WriteDate(S, "DataBaixa", t.DataBaixa);
            ini.WriteDate(S, "DataMoraJuros", t.DataMoraJuros);
            money("ValorDespesaCobranca", t.ValorDespesaCobranca);
            money("ValorAbatimento", t.ValorAbatimento);
            money("ValorDesconto", t.ValorDesconto);
            ini.WriteFloat(S, "ValorMoraJuros", t.ValorMoraJuros);
            money("ValorIOF", t.ValorIOF);
            money("ValorOutrasDespesas", t.ValorOutrasDespesas);
            money("ValorOutrosCreditos", t.ValorOutrosCreditos);
            money("ValorRecebido", t.ValorRecebido);
            ini.WriteString(S, "SeuNumero", t.SeuNumero);
            ini.WriteString(S, "CodigoMora", t.CodigoMora());
            ini.WriteInteger(S, "CodigoMoraJuros", i(t.CodigoMoraJuros));
            ini.WriteString(S, "QrCode.emv", t.QrCode().emv);
            ini.WriteInteger(S, "OcorrenciaOriginal.TipoOcorrencia", i(t.OcorrenciaOriginal().Tipo));
            ini.WriteString(S, "CodTipoOcorrencia", TipoOcorrenciaToStr(t.OcorrenciaOriginal().Tipo));
            ini.WriteString(S, "DescricaoTipoOcorrencia", t.OcorrenciaOriginal().Descricao());
            for (int k = 0; k < t.DescricaoMotivoRejeicaoComando.Count(); ++k)
                ini.WriteString(S, "MotivoRejeicao" + std::to_string(k + 1), t.DescricaoMotivoRejeicaoComando[k]);
        }
    }
    // Every line ends with CR LF, whatever the merged file used.
    std::string text = StringReplace(ini.ToText(), "\r\n", "\n", rfReplaceAll);
    return StringReplace(text, "\n", "\r\n", rfReplaceAll);
}

void TREVuBoletoIni::GravarConfiguracao(const std::string& DirIniRetorno, const std::string& NomeArquivo) {
    WriteTextFile(DirIniRetorno + NomeArquivo, GravarArqIni("", "", true), TTextEncoding::Win1252);
}
