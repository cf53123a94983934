// Vórtx: identity, the shared modulo-11 digit, free field and printed fields, the remittance file
// name, the CNAB 400 remittance and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoVortx.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoVortx, cobBancoVortx);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// A field the bank reads as a whole number: the digits of `texto` (blanks around them dropped)
// without their leading zeros, zero-filled to `largura`. Throws EREVuBoleto naming `campo` when
// the text is empty or not a number, or the number does not fit.
std::string Inteiro(const std::string& texto, int largura, const char* campo) {
    std::string numero = Trim(TextoRemessa(texto));
    if (!SoDigitos(numero)) throw EREVuBoleto(std::string(campo) + " não é um número: \"" + numero + "\"");
    numero.erase(0, std::min(numero.find_first_not_of('0'), numero.size() - 1));
    return CampoNumero(numero, largura, campo);
}

bool TemLetra(const std::string& texto) {
    for (char c : texto)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

}  // namespace

TREVuBancoVortx::TREVuBancoVortx(TREVuBanco& owner) : TREVuBancoCodigos400(owner) {
    m_digito = 0;
    m_nome = "VORTX";
    m_numero = 310;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 9;
    m_tamanhoCarteira = 3;
    m_codigosMoraAceitos = "012";
}

std::string TREVuBancoVortx::CalcularRestoModulo11(const std::string& Documento) {
    return DigitoRestoModulo11(Documento, "0");
}

std::string TREVuBancoVortx::CalcularDigitoCodigoBarras(const std::string& CodigoBarras) {
    // The bank's own rule gives 0 where the remainder is 0 or 10; the barcode's general digit is never
    // 0 (paying banks check it by the common rule, which gives 1 there), so those become 1.
    const std::string digito = CalcularRestoModulo11(CodigoBarras);
    return digito == "0" ? "1" : digito;
}

std::string TREVuBancoVortx::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return CalcularRestoModulo11(Inteiro(ATitulo.NossoNumero(), 11, "Nosso Número"));
}

std::string TREVuBancoVortx::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return Inteiro(c.Agencia(), 4, "Agência") + Inteiro(c.Conta() + c.ContaDigito, 10, "Conta e dígito") +
           Inteiro(ATitulo.NossoNumero(), 11, "Nosso Número");
}

void TREVuBancoVortx::DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero, std::string& ADigito) {
    ANossoNumero = "0";
    ADigito = "0";
    const std::string& nosso = ATitulo.NossoNumero();
    const bool semNumero = nosso.empty() || nosso == Zeros(m_tamanhoMaximoNossoNum);
    if (Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite && semNumero) {
        ANossoNumero = Zeros(CalcularTamMaximoNossoNumero(ATitulo.Carteira(), nosso, ""));
        return;
    }
    ANossoNumero = nosso;
    ADigito = CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoVortx::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoVortx::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    const std::string& codigo = c.CodigoCedente;
    const std::size_t corpo = codigo.empty() ? 0 : codigo.size() - 1;
    return Inteiro(c.Agencia(), 4, "Agência") + "/" + codigo.substr(0, corpo) + "-" + codigo.substr(corpo);
}

std::string TREVuBancoVortx::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    const std::string prefixo = boleto.PrefixArqRemessa.empty() ? "CVX" : boleto.PrefixArqRemessa;
    return NomeArquivoRemessaLivre(pasta + prefixo + FormatDateTime("ddmmyy", boleto.Agora()) +
                                       CampoNumero(Cedente().Conta(), 9, "Conta"),
                                   2, boleto.Homologacao ? ".TST" : ".REM");
}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoVortx::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    return codigos400::CodigoRemessa(TipoOcorrencia);
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoVortx::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                 CampoNumero(Trim(c.CodigoTransmissao), 20, "Código de transmissão") + CampoTexto(c.Nome, 30) +
                 CampoNumero(IntToStr(REVuBanco().Numero()), 3, "Número do banco") + CampoTexto("Vortx", 15) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(10) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(277) + "000001");
}

void TREVuBancoVortx::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    if (TemLetra(t.NumeroDocumento))
        throw Exception("Para o banco Vórtx o campo Número documento pode conter apenas números");
    if (t.CodigoMoraJuros != TREVuCodigoJuros::cjValorDia)
        throw Exception("Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia].");
    if (t.ValorDesconto > Currency() && !DataDefinida(t.DataDesconto))
        throw Exception("Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for "
                        "maior que zero.");
    if (s.Pessoa != TREVuPessoa::pFisica && s.Pessoa != TREVuPessoa::pJuridica)
        throw Exception("Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, "
                        "pJuridica].");
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo);
    if (movimento.empty()) codigos400::RecusarInstrucao(t);

    const TREVuCedente& c = Cedente();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    // The document number may hold a hyphen or a slash ("12-3"): it is filled, not read as a number.
    const std::string documento = TextoRemessa(t.NumeroDocumento);
    if (Length(documento) > 10)
        throw EREVuBoleto("Número do documento não cabe em 10 posições: \"" + documento + "\"");
    std::string mensagem;
    for (const std::string& linha : t.Mensagem) mensagem += TextoRemessa(linha) + " ";
    const std::string especie = t.EspecieDoc == "DM" ? "01" : t.EspecieDoc == "DS" ? "12" : PadLeft(t.EspecieDoc, 2, ' ');

    aRemessa.Add(
        "100" + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(Trim(t.Carteira()), 7, "Carteira") + Inteiro(c.Agencia(), 5, "Agência") +
        CampoNumero(TextoRemessa(c.AgenciaDigito), 1, "Dígito da agência") + Inteiro(c.Conta(), 7, "Conta") +
        CampoTexto(t.SeuNumero, 25) + "310" + (t.PercentualMulta > 0 ? "2" : "0") +
        CampoDecimal(t.PercentualMulta, 4, "Percentual de multa") + CampoNumero(nossoNumero, 11, "Nosso Número") +
        CampoDigito(digito, "Dígito do nosso número") + Brancos(10) +
        (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1") + Brancos(15) + movimento +
        PadLeft(documento, 10, '0') + Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") +
        "000" + "00000" + especie + "A" + FormatDateTime("ddmmyy", Boleto().Agora()) +
        CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        (t.ValorDesconto > Currency() ? Data6(t.DataDesconto) : Zeros(6)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(Trim(s.Logradouro) + " " + Trim(s.Numero) + " " + Trim(s.Complemento), 40) +
        CampoTexto(mensagem, 12) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
        CampoTexto(CampoTexto(Trim(Copy(s.Cidade, 1, 10)), 10) + Trim(s.UF), 60) +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

std::string TREVuBancoVortx::GerarRegistroHeader240(int) {
    throw Exception("CNAB240 não permitido para o layout deste banco.");
}

void TREVuBancoVortx::LerRetorno240(TStringList&) { throw Exception("CNAB240 não permitido para o layout deste banco."); }

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoVortx::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");

    boleto.ListadeBoletos().Clear();
    bool cedenteLido = false;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        if (boleto.LeCedenteRetorno) {
            // Every title of a file is the same beneficiary's: it is taken once.
            if (!cedenteLido) {
                cedente.CodigoCedente = r.Campo(31, 7);
                cedente.Nome = Trim(header.Campo(47, 30));
                cedente.SetAgencia(r.Campo(26, 4));
                cedente.SetConta(r.Campo(31, 7));
                cedenteLido = true;
            }
            t.SetCarteira(r.Campo(22, 3));
        }
        t.SeuNumero = r.Campo(38, 25);
        t.SetNossoNumero(r.Campo(71, 11));
        t.NumeroDocumento = r.Campo(117, 10);
        const int codigo = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigo);
        if (codigo == 3 || codigo == 24 || codigo == 27 || codigo == 32)
            for (int inicio = 319; inicio <= 327; inicio += 2) {
                const std::string motivo = Trim(r.Campo(inicio, 2));
                if (motivo.empty() || motivo == "00") continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
            }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        t.EspecieDoc = Trim(r.Campo(174, 2)).empty() ? "DM" : r.Campo(174, 2);
        if (campos::NumeroDe(r.Campo(147, 6)) != 0) t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = r.Valor(254, 13, "valor recebido");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        if (campos::NumeroDe(r.Campo(296, 6)) != 0) t.DataCredito = r.Data6(296, "data do crédito");
    }
}
