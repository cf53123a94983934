#include "payments/boleto/print/REVuBoletoImpressao.h"

#include "payments/boleto/print/REVuBoletoFCClass.h"
#include "payments/boleto/print/REVuMail.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/rtl/Paths.h"

namespace {

TREVuBoletoFCClass& FC(TREVuBoleto& boleto) {
    if (!boleto.REVuBoletoFC()) throw EREVuBoleto("Nenhum componente \"REVuBoletoFC\" associado");
    return *boleto.REVuBoletoFC();
}

struct TGuardaIndice {
    TREVuBoletoFCClass& fc;
    int indice = fc.IndiceImprimirIndividual;
    ~TGuardaIndice() { fc.IndiceImprimirIndividual = indice; }
};

std::string SemTags(const std::string& texto) {
    std::string r;
    bool dentro = false;
    for (char c : texto) {
        if (c == '<') dentro = true;
        else if (dentro && c == '>') dentro = false;
        else if (!dentro) r += c;
    }
    return r;
}

int IndiceDe(TREVuTitulo& titulo) {
    const TListadeBoletos& lista = titulo.REVuBoleto().ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i)
        if (&lista.Objects(i) == &titulo) return i;
    return -1;
}

TREVuBoleto& ChecarTitulo(TREVuTitulo& titulo) {
    TREVuBoleto& boleto = titulo.REVuBoleto();
    FC(boleto);
    if (boleto.ListadeBoletos().Count() == 0) throw EREVuBoleto("Nenhum Título encontrado na Lista de Boletos");
    return boleto;
}

} // namespace

void Imprimir(TREVuBoleto& boleto, int AIndice, std::ostream* AStream) {
    TREVuBoletoFCClass& fc = FC(boleto);
    if (boleto.Banco().Numero() == 0) throw EREVuBoleto("Banco não definido, impossivel listar boleto");
    boleto.ChecarDadosObrigatorios();
    TGuardaIndice guarda{fc};
    if (AIndice >= 0) fc.IndiceImprimirIndividual = AIndice;
    if (AStream) fc.Imprimir(AStream);
    else fc.Imprimir();
}

std::string GerarPDF(TREVuBoleto& boleto, int AIndex) {
    TREVuBoletoFCClass& fc = FC(boleto);
    boleto.ChecarDadosObrigatorios();
    return AIndex >= 0 ? fc.GerarPDF(AIndex) : fc.GerarPDF();
}

void GerarPDF(TREVuBoleto& boleto, int AIndex, std::ostream* AStream) {
    TREVuBoletoFCClass& fc = FC(boleto);
    boleto.ChecarDadosObrigatorios();
    if (AIndex >= 0) fc.GerarPDF(AIndex, AStream);
    else fc.GerarPDF(AStream);
}

std::vector<std::string> SepararEnderecos(const std::string& sPara) {
    const char sep = sPara.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::string> itens;
    size_t i = 0;
    for (;;) {
        while (i < sPara.size() && static_cast<unsigned char>(sPara[i]) <= ' ') ++i;
        std::string item;
        if (i < sPara.size() && sPara[i] == '"') {
            const size_t fim = sPara.find('"', i + 1);
            item = sPara.substr(i + 1, fim == std::string::npos ? std::string::npos : fim - i - 1);
            i = fim == std::string::npos ? sPara.size() : fim + 1;
            while (i < sPara.size() && sPara[i] != sep) ++i;
        } else {
            const size_t fim = sPara.find(sep, i);
            item = sPara.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
            i = fim == std::string::npos ? sPara.size() : fim;
        }
        itens.push_back(item);
        if (i >= sPara.size()) break;
        ++i;  // the separator; one at the very end gives an empty last item
    }
    return itens;
}

void EnviarEmail(TREVuBoleto& boleto, TREVuMail* mail, const std::string& sPara, const std::string& sAssunto,
                 const TStringList* sMensagem, bool EnviaPDF, const TStringList* sCC, const TStringList* Anexos,
                 const TStringList* AReplyTo, const TStringList* sBCC) {
    if (!mail) throw EREVuBoleto("Componente REVuMail não associado");
    mail->Clear();
    for (const auto& e : SepararEnderecos(sPara)) mail->AddAddress(e, "");
    mail->Subject = sAssunto;
    if (sMensagem) {
        if (mail->IsHTML) mail->Body.SetText(sMensagem->Text());
        mail->AltBody.SetText(SemTags(sMensagem->Text()));
    }
    mail->ClearAttachments();
    std::string arquivo;
    if (EnviaPDF) {
        arquivo = GerarPDF(boleto);
    } else {
        TREVuBoletoFCClass& fc = FC(boleto);
        fc.GerarHTML();
        arquivo = fc.NomeArquivo();
    }
    mail->AddAttachment(arquivo, ExtractFileName(arquivo));
    auto cada = [](const TStringList* l, auto f) {
        if (l)
            for (int i = 0; i < l->Count(); ++i) f((*l)[i]);
    };
    cada(sCC, [&](const std::string& s) { mail->AddCC(s, ""); });
    cada(Anexos, [&](const std::string& s) { mail->AddAttachment(s, ExtractFileName(s)); });
    cada(sBCC, [&](const std::string& s) { mail->AddBCC(s); });
    cada(AReplyTo, [&](const std::string& s) { mail->AddReplyTo(s, ""); });
    mail->Send();
}

void Imprimir(TREVuTitulo& titulo, std::ostream* AStream) {
    TREVuBoleto& boleto = ChecarTitulo(titulo);
    Imprimir(boleto, IndiceDe(titulo), AStream);
}

std::string GerarPDF(TREVuTitulo& titulo) {
    TREVuBoleto& boleto = ChecarTitulo(titulo);
    return GerarPDF(boleto, IndiceDe(titulo));
}

void EnviarEmail(TREVuTitulo& titulo, TREVuMail* mail, const std::string& sPara, const std::string& sAssunto,
                 const TStringList* sMensagem, bool EnviaPDF, const TStringList* sCC, const TStringList* Anexos,
                 const TStringList* AReplyTo, const TStringList* sBCC) {
    TREVuBoleto& boleto = ChecarTitulo(titulo);
    if (!mail) throw EREVuBoleto("Nenhum componente \"REVuMail\" associado");
    TREVuBoletoFCClass& fc = FC(boleto);
    struct TVoltaIndice {
        TREVuBoletoFCClass& fc;
        ~TVoltaIndice() { fc.IndiceImprimirIndividual = -1; }
    } volta{fc};
    fc.IndiceImprimirIndividual = IndiceDe(titulo);
    EnviarEmail(boleto, mail, sPara, sAssunto, sMensagem, EnviaPDF, sCC, Anexos, AReplyTo, sBCC);
}
