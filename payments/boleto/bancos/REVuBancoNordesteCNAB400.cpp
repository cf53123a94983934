// Banco do Nordeste CNAB 400: the remittance's header, details and trailer, and the return with
// its rejection flags by column.

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;

using campos::Data6;

// A number of the beneficiary's (agency, account) as an integer, without its leading zeros.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

// The whole percentage of the fine: a fixed fine is taken as a share of the amount.
std::string PercentualMulta(const TREVuTitulo& t) {
    double percentual = t.PercentualMulta;
    if (t.MultaValorFixo) {
        const double valor = t.ValorDocumento().ToDouble();
        percentual = valor > 0 ? t.PercentualMulta / valor * 100.0 : 0.0;
    }
    return CampoNumero(std::to_string(static_cast<int64_t>(std::trunc(percentual))), 2, "Percentual de multa");
}

// Position 108: the kind of title and who issues it.
std::string CodigoCarteira(const TREVuCedente& c) {
    const bool bancoEmite = c.ResponEmissao == TREVuResponEmissao::tbBancoEmite;
    switch (c.CaracTitulo) {
    case TREVuCaracTitulo::tcSimples: return bancoEmite ? "1" : "4";
    case TREVuCaracTitulo::tcVinculada: return bancoEmite ? "2" : "5";
    default: return "I";
    }
}

std::string Juros(double valor) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), 13, "Juros de mora");
}

}  // namespace

void TREVuBancoNordeste::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(UpperCase(
        "01REMESSA01" + CampoTexto("COBRANCA", 15) + CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + "00" +
        CampoNumero(OnlyNumber(c.Conta()), 7, "Conta") + CampoNumero(c.ContaDigito, 1, "Dígito da conta") + Brancos(6) +
        CampoTexto(c.Nome, 30) + "004" + CampoTexto("B. DO NORDESTE", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) +
        Brancos(294) + "000001"));
}

void TREVuBancoNordeste::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string especie = nordeste::CodigoEspecie(t.EspecieDoc);
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const std::string diasProtesto =
        t.DiasDeProtesto() < 1 ? "99" : CampoNumero(std::to_string(t.DiasDeProtesto()), 2, "Dias de protesto");

    aRemessa.Add(UpperCase(
        "1" + Brancos(16) + Inteiro(c.Agencia(), 4, "Agência") + "00" + Inteiro(c.Conta(), 7, "Conta") +
        CampoNumero(c.ContaDigito, 1, "Dígito da conta") + PercentualMulta(t) + Brancos(4) + CampoTexto(t.SeuNumero, 25) +
        t.NossoNumero() + CalcularDigitoVerificador(t) + Zeros(10) + Zeros(6) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Brancos(8) + CodigoCarteira(c) +
        nordeste::CodigoRemessa(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.NumeroDocumento, 10) +
        Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Zeros(7) + " " +
        CampoTexto(especie.empty() ? t.EspecieDoc : especie, 2) + (t.Aceite == TREVuAceiteTitulo::atSim ? "S" : "N") +
        Data6(t.DataDocumento) + CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") +
        CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") + Juros(t.ValorMoraJuros) +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(s.Complemento, 12) + CampoTexto(OnlyNumber(s.CEP), 8) +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + CampoTexto(mensagem, 40) + diasProtesto + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro")));
}

void TREVuBancoNordeste::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));

    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(27, m_tamanhoAgencia));
    const std::string conta = Trim(header.Campo(33, m_tamanhoConta));
    const std::string contaDigito = header.Campo(40, 1);
    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    if (campos::DataDefinida(dataArquivo)) boleto.DataArquivo = dataArquivo;
    const TDateTime credito = header.Data6(120, "data do crédito");
    if (campos::DataDefinida(credito)) boleto.DataCreditoLanc = credito;

    // The beneficiary's document stands in the first detail.
    if (ARetorno.Count() < 2) header.Recusar("o arquivo de retorno não tem registros de detalhe");
    const TRegistroRetorno primeiro(ARetorno, 1);
    const int tipoInscricao = static_cast<int>(campos::NumeroDe(primeiro.Campo(2, 2)));
    const std::string documento = tipoInscricao == 11 ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
    ValidarDadosRetorno(agencia, conta, documento, false);

    cedente.SetCNPJCPF(documento);
    cedente.Nome = nome;
    cedente.SetAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.SetConta(conta);
    cedente.ContaDigito = contaDigito;
    if (tipoInscricao == 1 || tipoInscricao == 11) cedente.TipoInscricao = TREVuPessoa::pFisica;
    else if (tipoInscricao == 2 || tipoInscricao == 14) cedente.TipoInscricao = TREVuPessoa::pJuridica;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        const bool liquidado = t.OcorrenciaOriginal().Tipo == TREVuTipoOcorrencia::toRetornoLiquidado;
        // A settlement carries its credit date in columns 296-301, which are no flags then.
        for (int coluna = 280; coluna <= 356; ++coluna) {
            if (liquidado && coluna >= 296 && coluna <= 301) continue;
            if (d.Campo(coluna, 1) == "1") t.DescricaoMotivoRejeicaoComando.Add(MotivoRejeicaoColuna(coluna));
        }
        const TDateTime ocorrencia = d.Data6(111, "data da ocorrência");
        if (campos::DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
        const TDateTime vencimento = d.Data6(147, "vencimento");
        if (campos::DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        t.ValorIOF = d.Valor(215, 13, "valor do IOF");
        t.ValorAbatimento = d.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = d.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = d.Valor(254, 13, "valor recebido");
        t.ValorMoraJuros = d.Valor(267, 13, "juros de mora").ToDouble();
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumero(d.Campo(63, 7));
        if (liquidado) {
            const TDateTime data = d.Data6(296, "data do crédito");
            if (campos::DataDefinida(data)) t.DataCredito = data;
        }
    });
}
