// The Sicredi CNAB 240 remittance (headers, segments P, Q, R and Y, trailers) and its return
// reader (segments T, U and Y).

#include "payments/boleto/bancos/REVuBancoSicredi.h"

#include "payments/boleto/bancos/REVuBancoSicrediCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

using namespace sicredi;

namespace {

using campos::Campo;
using campos::TRegistroRetorno;
using campos::NumeroDe;

std::string CodigoOcorrencia240(TREVuTipoOcorrencia tipo) {
    using enum TREVuTipoOcorrencia;
    switch (tipo) {
    case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case toRemessaCancelarInstrucaoProtesto: return "11";
    case toRemessaAlterarJurosMora: return "12";
    case toRemessaDispensarJuros: return "13";
    case toRemessaAlterarDesconto: return "16";
    case toRemessaNaoConcederDesconto: return "17";
    case toRemessaOutrasOcorrencias: return "31";
    case toRemessaNegativacaoSerasa: return "45";
    case toRemessaExcluirNegativacaoSerasa: return "75";
    case toRemessaExcluirNegativacaoSerasaBaixar: return "76";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

std::string Especie240(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"}, {"NP", "12"},
        {"NPR", "13"}, {"NS", "16"},  {"RC", "17"}, {"ND", "19"}, {"BP", "32"}};
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return "99";
}

std::string Emissao240(TREVuResponEmissao emissao) {
    switch (emissao) {
    case TREVuResponEmissao::tbCliEmite: return "22";
    case TREVuResponEmissao::tbBancoReemite: return "41";
    case TREVuResponEmissao::tbBancoNaoReemite: return "52";
    // The bank has no code for boletos it pre-issued: they are the bank's own issue.
    default: return "11";
    }
}

std::string TipoPessoa(TREVuPessoa pessoa, const char* outra) {
    return pessoa == TREVuPessoa::pFisica ? "1" : pessoa == TREVuPessoa::pJuridica ? "2" : outra;
}

std::string Data8OuZeros(TDateTime data) { return DataDefinida(data) ? FormatDateTime("ddmmyyyy", data) : Zeros(8); }

}  // namespace

std::string TREVuBancoSicredi::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& cedente = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string tipo = cedente.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(cedente.CNPJCPF());
    const std::string agencia = CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Cooperativa");
    const std::string conta = CampoNumero(OnlyNumber(cedente.Conta()), 12, "Conta");
    const std::string nome = CampoTexto(cedente.Nome, 30);
    const std::string arquivo =
        "74800000" + Brancos(9) + tipo + Esq(documento, 14, '0') + Brancos(20) + agencia + " " + conta +
        PadRight(TextoRemessa(cedente.ContaDigito), 1, '0') + PadRight(TextoRemessa(cedente.DigitoVerificadorAgenciaConta), 1) +
        nome + PadRight("SICREDI", 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
        FormatDateTime("hhnnss", agora) + sicredi::Numero(NumeroRemessa, 6, "Número da remessa") +
        sicredi::Numero(LayoutVersaoArquivo(), 3, "Versão do arquivo") + "01600" + Brancos(69);
    const std::string lote = "74800011R01  " + sicredi::Numero(LayoutVersaoLote(), 3, "Versão do lote") + " " + tipo +
                             Esq(documento, 15, '0') + Brancos(20) + agencia + " " + conta +
                             PadRight(TextoRemessa(cedente.ContaDigito), 1) +
                             PadRight(TextoRemessa(cedente.DigitoVerificadorAgenciaConta), 1) + nome + Brancos(80) +
                             sicredi::Numero(NumeroRemessa, 8, "Número da remessa") + FormatDateTime("ddmmyyyy", agora) +
                             "00000000" + Brancos(33);
    return UpperCase(arquivo + "\r\n" + lote);
}

std::string TREVuBancoSicredi::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;
    const bool pix = !cedente.PIX().Chave.empty();
    QtdRegsCobranca = pix ? 4 : 3;

    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    int indice = 0;
    while (indice < lista.Count() && &lista.Objects(indice) != &ATitulo) ++indice;
    if (indice == lista.Count()) throw EREVuBoleto("Título fora da lista de boletos da remessa");
    auto sequencia = [&](int segmento) {
        return sicredi::Numero(static_cast<long long>(indice) * QtdRegsCobranca + segmento, 5, "Sequência do segmento");
    };

    const std::string ocorrencia = CodigoOcorrencia240(ATitulo.OcorrenciaOriginal().Tipo);
    std::string protesto = "3", diasProtesto = "00";
    const TDateTime vencimento = ATitulo.Vencimento();
    if (DataDefinida(ATitulo.DataProtesto()) && Dias(vencimento, ATitulo.DataProtesto()) > 0) {
        protesto = "1";
        diasProtesto = sicredi::Numero(Dias(vencimento, ATitulo.DataProtesto()), 2, "Dias de protesto");
    } else if (DataDefinida(ATitulo.DataNegativacao()) && Dias(vencimento, ATitulo.DataNegativacao()) >= 3) {
        protesto = "8";
        diasProtesto = sicredi::Numero(Dias(vencimento, ATitulo.DataNegativacao()), 2, "Dias de negativação");
    }
    if (ocorrencia == "75" || ocorrencia == "76") protesto = "9";

    const std::string agencia = CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Cooperativa");
    const std::string conta = CampoNumero(OnlyNumber(cedente.Conta()), 12, "Conta");
    const std::string p =
        "74800013" + sequencia(1) + "P " + ocorrencia + agencia + " " + conta +
        PadRight(TextoRemessa(cedente.ContaDigito), 1) + " " + PadRight(OnlyNumber(MontarCampoNossoNumero(ATitulo)), 20, '0') +
        "11" + PadRight(DefineTipoDocumento(), 1) + Emissao240(cedente.ResponEmissao) +
        CampoTexto(ATitulo.NumeroDocumento, 15) + FormatDateTime("ddmmyyyy", vencimento) +
        Valor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "00000 " + Especie240(ATitulo.EspecieDoc) +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + FormatDateTime("ddmmyyyy", ATitulo.DataDocumento) +
        PadRight(TextoRemessa(DefineCodigoMoraJuros(ATitulo)), 1) + Data8OuZeros(ATitulo.DataMoraJuros) +
        ValorDouble(ATitulo.ValorMoraJuros, 15, "Juros de mora") + PadRight(TipoDescontoToString(ATitulo.TipoDesconto), 1) +
        DefineDataDesconto(ATitulo, "ddmmyyyy") + Valor(ATitulo.ValorDesconto, 15, "Valor do desconto") +
        Valor(ATitulo.ValorIOF, 15, "Valor do IOF") + Valor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(ATitulo.SeuNumero, 25) + protesto + diasProtesto + "1" + "000" + "09" + Zeros(10) + " ";

    std::string endereco = sacado.Logradouro;
    if (!sacado.Numero.empty()) endereco += ", " + sacado.Numero;
    const std::string cep = PadLeft(OnlyNumber(sacado.CEP), 8, '0');
    const std::string q =
        "74800013" + sequencia(2) + "Q " + ocorrencia + TipoPessoa(sacado.Pessoa, "9") +
        (sacado.CNPJCPF.empty() ? Brancos(15) : Esq(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 15, '0')) +
        SemAcento(sacado.NomeSacado, 40) + CampoTexto(Trim(endereco), 40) + SemAcento(sacado.Bairro, 15) +
        cep.substr(0, 5) + cep.substr(5, 3) + SemAcento(sacado.Cidade, 15) + Esq(sacado.UF, 2, ' ') +
        TipoPessoa(avalista.Pessoa, "0") +
        // A numeric field: zeros without a guarantor.
        Esq(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 15, '0') +
        SemAcento(avalista.NomeAvalista, 40) + "000" + Brancos(28);

    const double multa = CalcularPercentualMulta(ATitulo);
    auto dataDesconto = [](Currency valor, TDateTime data) {
        return valor == Currency() ? Zeros(8) : FormatDateTime("ddmmyyyy", data);
    };
    const std::string r = "74800013" + sequencia(3) + "R " + ocorrencia +
                          PadRight(TipoDescontoToString(ATitulo.Emissao().TipoDesconto2), 1) +
                          dataDesconto(ATitulo.Emissao().ValorDesconto2, ATitulo.Emissao().DataDesconto2) +
                          Valor(ATitulo.Emissao().ValorDesconto2, 15, "Valor do segundo desconto") +
                          PadRight(TipoDescontoToString(ATitulo.Emissao().TipoDesconto3), 1) +
                          dataDesconto(ATitulo.Emissao().ValorDesconto3, ATitulo.Emissao().DataDesconto3) +
                          Valor(ATitulo.Emissao().ValorDesconto3, 15, "Valor do terceiro desconto") + "2" +
                          Data8OuZeros(ATitulo.DataMulta) +
                          (multa > 0 ? ValorDouble(multa, 15, "Percentual de multa") : Zeros(15)) + Brancos(110) +
                          "00000000" + "000" + "00000" + "0" + Zeros(12) + "  " + "0" + Brancos(9);

    std::string texto = p + "\r\n" + q + "\r\n" + r;
    if (!pix) return texto;
    texto += "\r\n74800013" + sequencia(4) + "Y 0104" + Brancos(62) + CampoTexto(cedente.PIX().Chave, 77) +
             CampoTexto(ATitulo.QrCode().txId, 35) + Brancos(47);
    return texto;
}

std::vector<std::pair<int, int>> TREVuBancoSicredi::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (ARegistro.size() == 240 && ARegistro[7] == '3' && ARegistro[13] == 'Y' && ARegistro.compare(17, 2, "04") == 0)
        return {{82, 77}, {159, 35}};
    return {};
}

std::string TREVuBancoSicredi::GerarRegistroTrailler240(TStringList& aRemessa) {
    const long long titulos = aRemessa.Count() - 1;
    const int porTitulo = QtdRegsCobranca;
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    std::string grupos;
    for (int i = 0; i < 4; ++i) grupos += "000000" + Zeros(17);
    const std::string lote = "74800015" + Brancos(9) + sicredi::Numero(titulos * porTitulo + 2, 6, "Registros do lote") + grupos +
                             Brancos(125);
    const std::string arquivo = "74899999" + Brancos(9) + "000001" +
                                sicredi::Numero(titulos * porTitulo + 4, 6, "Registros do arquivo") + "000000" + Brancos(205);
    return lote + "\r\n" + arquivo;
}

void TREVuBancoSicredi::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    if (ARetorno.Count() < 2) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem os registros de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(Campo(header, 1, 3), -1) != m_numero)
        throw Exception("\"" + boleto.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " + UpperCase(m_nome));

    TREVuCedente& cedente = Cedente();
    const std::string nome = Trim(Campo(header, 73, 30));
    TREVuPessoa tipo = cedente.TipoInscricao;
    if (boleto.LeCedenteRetorno)
        tipo = StrToIntDef(Campo(header, 18, 1), 0) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    const std::string documento = tipo == TREVuPessoa::pJuridica ? Campo(header, 19, 14) : Campo(header, 22, 11);
    const std::string codigo = Campo(header, 33, 5);
    const std::string agencia = Campo(header, 54, 4);
    const std::string agenciaDigito = Campo(header, 58, 1);
    const std::string conta = Campo(header, 59, 12);
    const std::string contaDigito = Campo(header, 71, 1);
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    boleto.DataArquivo = header.Data8(144, "data de geração do arquivo");
    const TRegistroRetorno lote(ARetorno, 1);
    const TDateTime credito = lote.Data8(200, "data do crédito");
    if (credito.Value() != 0) boleto.DataCreditoLanc = credito;

    ValidarDadosRetorno(agencia, codigo, "", true);

    const TREVuPessoa tipoAnterior = cedente.TipoInscricao;
    cedente.TipoInscricao = tipo;
    if (Copy(documento, 1, 10) != "0000000000") {
        try {
            cedente.SetCNPJCPF(documento);
        } catch (const EREVuBoleto& e) {
            cedente.TipoInscricao = tipoAnterior;
            throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
        }
    }
    cedente.Nome = nome;
    cedente.CodigoCedente = codigo;
    cedente.SetAgencia(agencia);
    cedente.SetConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.AgenciaDigito = OnlyNumber(agenciaDigito);

    boleto.ListadeBoletos().Clear();
    struct TRestaurar {
        TREVuBancoSicredi& banco;
        ~TRestaurar() { banco.SetTamanhoMaximoNossoNum(5); }
    } restaurar{*this};
    SetTamanhoMaximoNossoNum(9);

    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno t(ARetorno, i);
        if (Campo(t, 8, 1) != "3" || Campo(t, 14, 1) != "T") continue;
        if (i + 2 >= ARetorno.Count() || Campo(ARetorno[i + 1], 14, 1) != "U")
            t.Recusar("segmento T sem o seu segmento U");
        const TRegistroRetorno u(ARetorno, i + 1);
        const std::string* y = nullptr;
        if (i + 2 < ARetorno.Count() - 1 && Campo(ARetorno[i + 2], 14, 1) == "Y") y = &ARetorno[i + 2];

        TREVuTitulo& titulo = boleto.CriarTituloNaLista();
        const std::string pessoa = Campo(t, 133, 1);
        titulo.Sacado().Pessoa = pessoa == "1" ? TREVuPessoa::pFisica : pessoa == "2" ? TREVuPessoa::pJuridica : TREVuPessoa::pOutras;
        titulo.Sacado().CNPJCPF = titulo.Sacado().Pessoa == TREVuPessoa::pFisica    ? Campo(t, 138, 11)
                                : titulo.Sacado().Pessoa == TREVuPessoa::pJuridica ? Campo(t, 135, 14)
                                                                                 : Campo(t, 134, 15);
        titulo.Sacado().NomeSacado = Trim(Campo(t, 149, 40));
        titulo.NumeroDocumento = Trim(Campo(t, 59, 15));
        titulo.SeuNumero = Trim(Campo(t, 106, 25));
        titulo.SetCarteira(Campo(t, 58, 1));
        titulo.SetNossoNumeroRetorno(Trim(Campo(t, 38, boleto.LerNossoNumeroCompleto ? TamanhoMaximoNossoNum() : 8)));
        titulo.SetVencimento(t.Data8(74, "vencimento"));
        titulo.SetValorDocumento(t.Valor(82, 15, "valor do título"));
        titulo.ValorDespesaCobranca = t.Valor(199, 15, "tarifa");

        LerValoresSegmentoU(u, titulo);
        titulo.DataOcorrencia = u.Data8(138, "data da ocorrência");
        titulo.DataCredito =
            Trim(Campo(u, 146, 2)).empty() ? titulo.DataOcorrencia : u.Data8(146, "data do crédito");

        titulo.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(t.Numero(16, 2, "código de movimento")));
        if (y) {
            const std::string url = Trim(Campo(*y, 82, 77));
            const std::string txId = Trim(Campo(*y, 159, 35));
            if (!url.empty() && !txId.empty()) titulo.QrCode().PIXQRCodeDinamico(url, txId, titulo);
        }
        for (int m = 0; m < 5; ++m) {
            const std::string motivo = Campo(t, 214 + 2 * m, 2);
            if (Trim(motivo).empty()) continue;
            titulo.MotivoRejeicaoComando.Add(motivo);
            titulo.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal().Tipo, motivo));
        }
    }
}
