// Sicoob CNAB 400: the remittance's header and details (the base's trailer), and the return.

#include "payments/boleto/bancos/REVuBancoSicoob.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Movimento400(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaAlterarNumeroControle: return "08";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case Oc::toRemessaDispensarJuros: return "11";
    case Oc::toRemessaAlterarDadosPagador: return "12";
    case Oc::toRemessaOutrasOcorrencias:
    case Oc::toRemessaAlterarOutrosDados: return "31";
    case Oc::toRemessaBaixaporPagtoDiretoCedente: return "34";
    default: return "01";
    }
}

std::string Especie400(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return especie;
}

// A rate held as a real with four decimals as a whole number (1.5 -> 15000), rounded a half to even.
std::string Taxa4(double valor, int largura, std::string_view campo) {
    const int64_t n = Currency::FromDouble(valor, TRoundingMode::HalfEven).ToScaled(4, TRoundingMode::HalfEven);
    return CampoNumero(IntToStr(n), largura, campo);
}

using campos::Data6;

}  // namespace

void TREVuBancoSicoob::LerNossoNumero(TREVuTitulo& ATitulo, const std::string& campo, int versaoDoUsuario) {
    const bool completo = Boleto().LerNossoNumeroCompleto || versaoDoUsuario == 810;
    m_layoutVersaoArquivo = completo ? 810 : 81;
    ATitulo.SetNossoNumero(completo ? campo : Copy(campo, 1, 7));
}

void TREVuBancoSicoob::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + PadRight("COBRANÇA", 8) + Brancos(7) +
                 PadLeft(OnlyNumber(c.Agencia()), 4) + PadLeft(TextoRemessa(c.AgenciaDigito), 1) +
                 CampoNumero(Trim(c.CodigoCedente), 9, "Código do beneficiário") + Brancos(6) +
                 PadLeft(TextoRemessa(c.Nome), 30) + PadRight("756BANCOOBCED", 18) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(287) + "000001");
}

void TREVuBancoSicoob::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    if (t.Carteira().empty()) throw Exception("Carteira Inválida.\r\n");
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    const std::string digito = CalcularDigitoVerificador(t);
    const std::string tipoCedente = c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02";
    const std::string tipoSacado = s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const std::string agencia = CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência");
    std::string mensagem;
    for (const std::string& linha : t.Mensagem) mensagem += Trim(linha);
    const bool desconto = t.ValorDesconto > Currency();

    aRemessa.Add(
        "1" + tipoCedente + PadLeft(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14) + agencia +
        CampoDigito(c.AgenciaDigito, "Dígito da agência") +
        CampoNumero(RightStr(OnlyNumber(c.Conta()), 8), 8, "Conta") + PadLeft(TextoRemessa(c.ContaDigito), 1) +
        "000000" + CampoTexto(Trim(t.SeuNumero), 25) + CampoNumero(t.NossoNumero() + digito, 12, "Nosso Número") +
        CampoNumero(IntToStr(std::max(t.Parcela(), 1)), 2, "Parcela") + "00" + Brancos(7) + "000" + "0" + "00000" +
        "0" + "000000" + Brancos(4) + (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1") +
        CampoNumero(Trim(c.Modalidade), 2, "Modalidade") + Movimento400(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(Trim(t.NumeroDocumento), 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + CampoNumero(IntToStr(m_numero), 3, "Número do banco") +
        agencia + PadLeft(TextoRemessa(c.AgenciaDigito), 1) + CampoTexto(Especie400(Trim(t.EspecieDoc)), 2) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "1" : "0") + Data6(t.DataDocumento) +
        CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") +
        Taxa4(t.ValorMoraJuros, 6, "Juros de mora") + Taxa4(t.PercentualMulta, 6, "Multa") +
        (t.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1") +
        (campos::DataDefinida(t.DataDesconto) ? Data6(t.DataDesconto) : Zeros(6)) +
        (desconto ? CampoValor(t.ValorDesconto, 13, "Valor do desconto") : Zeros(13)) + "9" + Zeros(12) + Zeros(13) +
        tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
        CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero, 37) + CampoTexto(s.Bairro, 15) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(Copy(mensagem, 1, 40), 40) + CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") + " " +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuBancoSicoob::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0 || !StartsStr("02RETORNO", ARetorno[0]))
        throw EREVuBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    const TRegistroRetorno header(ARetorno, 0);
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(101, 7, "número do arquivo"));
    if (ARetorno.Count() > 2) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        const TDateTime credito = primeiro.Data6(111, "data do crédito");
        if (campos::DataDefinida(credito)) boleto.DataCreditoLanc = credito;
        if (boleto.LeCedenteRetorno) {
            cedente.CodigoCedente = Trim(header.Campo(32, 8));
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.TipoInscricao = primeiro.Campo(2, 2) == "11" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
            cedente.SetCNPJCPF(Trim(primeiro.Campo(4, 14)));
            cedente.SetAgencia(Trim(primeiro.Campo(18, 4)));
            cedente.AgenciaDigito = Trim(primeiro.Campo(22, 1));
            cedente.SetConta(Trim(primeiro.Campo(23, 8)));
            cedente.ContaDigito = Trim(primeiro.Campo(31, 1));
        }
    }

    boleto.ListadeBoletos().Clear();
    const TRestaurarVersao restaurar(*this);
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno d(ARetorno, i);
        if (d.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.Campo(38, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(d, t);
        t.ValorDespesaCobranca = d.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        t.SetCarteira(d.Campo(107, 2));
        LerNossoNumero(t, d.Campo(67, 8), restaurar.Versao());
        t.DataCredito = d.Data6(176, "data do crédito");
    }
}
