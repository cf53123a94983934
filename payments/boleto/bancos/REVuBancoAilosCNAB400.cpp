// Ailos CNAB 400: the remittance's header, type 7 details with their type 5 fine lines (the
// base's trailer), and the return's type 7 details.

#include "payments/boleto/bancos/REVuBancoAilos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Especie400(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return "00";
}

// The characteristic of carteiras 11 and 17; blanks for the others. A carteira that is no
// number stops the detail.
std::string Caracteristica400(const TREVuTitulo& t) {
    const int carteira = StrToInt(Trim(t.Carteira()));
    if (carteira != 11 && carteira != 17) return Brancos(5);
    switch (t.CaracTitulo) {
    case TREVuCaracTitulo::tcVinculada: return "02VIN";
    case TREVuCaracTitulo::tcDescontada: return "04DSC";
    case TREVuCaracTitulo::tcVendor: return "08VDR";
    default: return Brancos(5);
    }
}

// A number of the beneficiary's (agency, account, convênio) without leading zeros in `largura`.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

using campos::Data6;

}  // namespace

void TREVuBancoAilos::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01COBRANCA" + Brancos(7) + Inteiro(c.Agencia(), 4, "Agência") +
                 CampoTexto(c.AgenciaDigito, 1) + Inteiro(c.Conta(), 8, "Conta") + CampoTexto(c.ContaDigito, 1) +
                 "000000" + CampoTexto(c.Nome, 30) + CampoTexto("085" + m_nome, 18) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(22) +
                 Inteiro(c.Convenio, 7, "Convênio") + Brancos(258) + "000001");
}

void TREVuBancoAilos::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string movimento = CodigoComando400(t.OcorrenciaOriginal().Tipo);

    std::string instrucao = "00";
    std::string dias = Brancos(2);
    if ((movimento == "01" || movimento == "09") && DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
        instrucao = "06";
        dias = CampoNumero(IntToStr(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2, "Dias de protesto");
    } else if (movimento == "02") {
        instrucao = "44";
    }
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "00";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();

    aRemessa.Add(
        "7" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        Inteiro(c.Agencia(), 4, "Agência") + CampoTexto(c.AgenciaDigito, 1) + Inteiro(c.Conta(), 8, "Conta") +
        CampoTexto(c.ContaDigito, 1) + CampoNumero(OnlyNumber(c.Convenio), 7, "Convênio") + CampoTexto(t.SeuNumero, 25) +
        CampoNumero(MontarNossoNumeroCompleto(t), 17, "Nosso Número") + "0000" + Brancos(3) + " " + Brancos(3) +
        CampoNumero(IntToStr(StrToIntDef(Trim(c.Modalidade), 0)), 3, "Modalidade") + "0000000" + Caracteristica400(t) +
        CampoTexto(t.Carteira(), 2) + movimento + CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "085" + "0000" + " " +
        Especie400(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        instrucao + "00" +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") + "000000" +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Zeros(13) +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 37) +
        Brancos(3) + CampoTexto(Trim(s.Logradouro) + ", " + Trim(s.Numero), 40) + CampoTexto(Trim(s.Bairro), 12) +
        PadLeft(OnlyNumber(s.CEP), 8) + CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) +
        CampoTexto(mensagem, 40) + dias + " " + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));

    if (t.PercentualMulta > 0)
        aRemessa.Add("5" + std::string("99") + "2" + Data6(t.DataMoraJuros) +
                     CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 12, "Multa") +
                     Brancos(372) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuBancoAilos::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem o registro de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(27, 4));
    const std::string conta = Trim(header.Campo(32, 8));
    const std::string codigo = header.Campo(41, 6);
    boleto.NumeroArquivo = static_cast<int>(header.Numero(41, 6, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    ValidarDadosRetorno(agencia, conta, "", false);
    cedente.Nome = nome;
    cedente.SetAgencia(agencia);
    cedente.AgenciaDigito = header.Campo(31, 1);
    cedente.SetConta(conta);
    cedente.ContaDigito = header.Campo(40, 1);
    cedente.CodigoCedente = codigo;

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "7") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(39, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        const int ocorrencia = static_cast<int>(r.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
            ocorrencia == 46) {
            t.CodigoLiquidacao = r.Campo(109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo);
        }
        if (ocorrencia >= 2 && ocorrencia <= 10) {
            const std::string motivo = r.Campo(87, 2);
            if (!SoDigitos(motivo)) r.Recusar("motivo \"" + campos::Legivel(motivo) + "\" (posições 87 a 88) inválido");
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, StrToInt(motivo)));
        }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        LerValoresRetorno400(r, t);
        t.ValorRecebido = r.Valor(306, 13, "valor recebido");
        t.SetCarteira(r.Campo(107, 2));
        t.SetNossoNumero(r.Campo(64, 17));
        t.DataCredito = r.Data6(176, "data do crédito");
    }
}
