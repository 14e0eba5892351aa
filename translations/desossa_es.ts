<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>DeviceLinks</name>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El Puerto de Comunicación parametrizado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.<byte value="xd"/>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Endereço ou porta da balança não parametrizados.</source>
        <translation>Dirección o puerto de la balanza no parametrizados.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique si la Balanza está encendida y conectada a la Estación de Trabajo!!</translation>
    </message>
</context>
<context>
    <name>ScaleConnections</name>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existen balanzas parametrizadas. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; no es un valor numérico válido.</translation>
    </message>
</context>
<context>
    <name>desossa::access::TCF_Login</name>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Digite el nombre y la Contraseña del Usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>desossa::access::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Login para Liberación</translation>
    </message>
</context>
<context>
    <name>desossa::access::TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Digite el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden !</translation>
    </message>
</context>
<context>
    <name>desossa::labels::EtiquetasLidas</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>Fueron leídas %1 etiquetas. ¡Pero se informaron %2 piezas en el gancho!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>¡Cancele la operación o complete la lectura!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>¡Usted debe confirmar en el botón &quot;OK&quot; o cancelar el proceso en el botón &quot;Cancela&quot; para salir de esta pantalla!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Impresión Segunda Vía </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de Etiqueta inexistente o ya despachada!</translation>
    </message>
    <message>
        <source>Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>Si la etiqueta fue despachada, utilice la reimpresión.</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>¡Motivo de Impresión 2ª Vía no Encontrado!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>¡Es obligatorio informar el motivo de la 2ª Vía de la Etiqueta!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar Paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de Impresora</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Diseños Utilizados</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Desmarcar</source>
        <translation>Desmarcar</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Selecionar</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código Paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción Paquete</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es Necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>Operação cancelada</source>
        <translation>Operación cancelada</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLA: %1. Archivo %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>Acesso Negado</source>
        <translation>Acceso Denegado</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar Archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es Necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>¡Procedimiento de Envío concluido con fallas, verifique e intente nuevamente!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Procedimiento de Envío concluido!</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Etiquetas Leídas</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Etiqueta Manual</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PesagemQuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de Impresora</translation>
    </message>
</context>
<context>
    <name>desossa::labels::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto de Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
</context>
<context>
    <name>desossa::production::OrderListModel</name>
    <message>
        <source>O. P.</source>
        <translation>O. P.</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>Descripción OP</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Realizada</source>
        <translation>Realizada</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Und.</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Patente</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_MensagensPesagemDesossa</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Liberación para aceptar el peso</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Cancela&amp;r</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Cierra la ventana</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada de Producción</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>I&amp;niciar</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Cerrar Orden</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Programado</translation>
    </message>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>¡La fecha de la orden no puede ser mayor que la actual !</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>Ningún &quot;Local de Producción&quot; registrado para el usuario </translation>
    </message>
    <message>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> Informe el Local de Producción en los Parámetros para continuar !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>¡Operación no permitida! Esta Orden de Producción no fue iniciada por el Control de la Producción. </translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>¡Orden ya Cerrada o Finalizada Automáticamente!</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. </source>
        <translation>¿Desea desactivar la Entrada de la Producción de la O.P. </translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>A OP </source>
        <translation>La OP </translation>
    </message>
    <message>
        <source> pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation> puede haber sido alterada por otro programa y no está con la situación correcta! Para proseguir es necesario actualizar la pantalla.</translation>
    </message>
    <message>
        <source>Atenção! A O. P. </source>
        <translation>¡Atención! La O. P. </translation>
    </message>
    <message>
        <source> não esta iniciada. Por favor, verifique!</source>
        <translation> no está iniciada. Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há ordem de produção selecionada para encerrar.</source>
        <translation>No hay orden de producción seleccionada para cerrar.</translation>
    </message>
</context>
<context>
    <name>desossa::production::TF_PesagemDesossaDetalhe</name>
    <message>
        <source>A conexão caiu antes da resposta do servidor: não se sabe se a pesagem %1 foi gravada. A estação confere quando a conexão voltar; não pese de novo antes disso.</source>
        <translation>La conexión cayó antes de la respuesta del servidor: no se sabe si el pesaje %1 fue grabado. La estación lo verifica cuando vuelva la conexión; no pese de nuevo antes de eso.</translation>
    </message>
    <message>
        <source>A pesagem %1 foi gravada, com o número %2.</source>
        <translation>El pesaje %1 fue grabado, con el número %2.</translation>
    </message>
    <message>
        <source>A pesagem %1 não foi gravada. Pese de novo.</source>
        <translation>El pesaje %1 no fue grabado. Pese de nuevo.</translation>
    </message>
    <message>
        <source>Peso já gravado! Informe o peso da próxima pesagem.</source>
        <translation>¡Peso ya grabado! Informe el peso del próximo pesaje.</translation>
    </message>
    <message>
        <source>Peso já gravado! Retire o produto e coloque a próxima pesagem na balança.</source>
        <translation>¡Peso ya grabado! Retire el producto y coloque el próximo pesaje en la balanza.</translation>
    </message>
    <message>
        <source>Quantidade de peças inválida!</source>
        <translation>¡Cantidad de piezas inválida!</translation>
    </message>
    <message>
        <source>Leia as etiquetas das %1 peças da Gancheira antes de pesar! Lidas: %2.</source>
        <translation>¡Lea las etiquetas de las %1 piezas del Gancho antes de pesar! Leídas: %2.</translation>
    </message>
    <message>
        <source>Códigos não lidos: %1. Leia-os novamente.</source>
        <translation>Códigos no leídos: %1. Léalos nuevamente.</translation>
    </message>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Detalles Entrada de Producción</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Produto &lt;Ctrl+F3&gt;</source>
        <translation>Producto &lt;Ctrl+F3&gt;</translation>
    </message>
    <message>
        <source>Lote&lt;Ctrl+F2&gt;</source>
        <translation>Lote&lt;Ctrl+F2&gt;</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Lector y Balanza</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Esperando Pesaje ...</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Tara Roldana</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancho</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <source>Vara</source>
        <translation>Vara</translation>
    </message>
    <message>
        <source>Total Tara</source>
        <translation>Tara Total</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Pesaje Automático</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Pesaje Manual</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>¡Peso Confirmado!</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Mensaje de Lectura</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Lector</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>Retornar &amp;Materia Prima</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-Ce&amp;rrar</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Abrir</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-Pr&amp;oducto</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Especie</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Tipif.</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - Co&amp;nfirma</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-Cali&amp;d.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-Pe&amp;so</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Gancho</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tara</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Et&amp;iq.</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Última</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lote</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Parar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Etiqueta Reproceso</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Etiqueta Trazabilidad</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar la IP de la Balanza en Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar el puerto del Lector en Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Entrada del Desposte - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>¡El Producto %1 no está registrado como Materia Prima en la OP %2! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>¡Este Producto no está registrado como Materia Prima en la OP %1! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>¡Este Producto no pertenece a la Familia %1 o no es el producto seleccionado en la Orden de Producción!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>¡Este Lote no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima </source>
        <translation>¡Operación no Permitida! Existe más de una OP Activa para la Materia Prima </translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>¡Atención! Es necesario informar el producto. </translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>El Producto %1 no pertenece a la Familia %2</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando Pesaje</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! </source>
        <translation>¡No es posible iniciar/anular el pesaje! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>¡No existe Orden de Producción Tendal activa  para la empresa %1 !</translation>
    </message>
    <message>
        <source>%1 ainda não está disponível nesta versão.</source>
        <translation>%1 aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>A leitura de etiquetas</source>
        <translation>La lectura de etiquetas</translation>
    </message>
    <message>
        <source>O estorno da última pesagem</source>
        <translation>La anulación del último pesaje</translation>
    </message>
    <message>
        <source>O estorno de etiquetas</source>
        <translation>La anulación de etiquetas</translation>
    </message>
    <message>
        <source>O retorno de matéria-prima</source>
        <translation>El retorno de materia prima</translation>
    </message>
    <message>
        <source>A carga de gráficos na impressora</source>
        <translation>La carga de gráficos en la impresora</translation>
    </message>
    <message>
        <source>A escolha da impressora</source>
        <translation>La selección de la impresora</translation>
    </message>
    <message>
        <source>A configuração do leitor</source>
        <translation>La configuración del lector</translation>
    </message>
    <message>
        <source>O controle de paradas</source>
        <translation>El control de paradas</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Registrado</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara roldana no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara gancho no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>¡Está iniciada la lectura de Etiquetas de Trazabilidad!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>¡Termine ese proceso para poder cambiar el gancho!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>¡El producto no tiene tara de balancín registrada!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>¡Existen %1 Etiquetas de Trazabilidad leídas!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>¡La cantidad mínima debe ser %1!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual de acuerdo con el producto informado!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara de la Roldana fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>A pesagem de pallet do tendal</source>
        <translation>El pesaje de pallet del tendal</translation>
    </message>
    <message>
        <source>O consumo de lote agrupado</source>
        <translation>El consumo de lote agrupado</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>¡Operación no Permitida! ¡Orden de Producción ya concluida! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>¡Operación no Permitida! ¡Realice la lectura de la etiqueta antes de realizar el pesaje! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>¡Es necesario informar la forma de entrada Lector/Balanza para leer una etiqueta de terceros con producto compuesto!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>¡Informe la &quot;Forma de Entrada&quot; para continuar !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>¡Operación no Permitida! ¡Cantidad de piezas agotada! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>¡Es necesario informar el Lote!!!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lote inexistente o no permitido para el usuario o la Especie de Ganado. ¡Verifique el Registro de Lote!!!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>¡Peso Inválido !!! %1 por encima del peso máximo %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>¡Peso Inválido !!! %1 por debajo del peso mínimo %2</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>¡Esta etiqueta ya fue despachada en el sistema!!</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>¡El valor de la tara del producto no puede ser menor que cero! ¡Verifique en el registro del producto los embalajes registrados, embalaje individual y colectivo!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>Lote informado no permitido para el usuario o la Especie de Ganado código %1. ¡Verifique el Registro de permisos del Lote y Especies de Ganado!!!</translation>
    </message>
    <message>
        <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> no pertenece a la familia del Trasero!. ¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> no pertenece a la familia de la PA!. ¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> no pertenece a la familia del Delantero!. ¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source>O produto %1 - %2</source>
        <translation>El producto %1 - %2</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>¡Producto no permitido porque no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el registro Destino de Faena!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Layout (%1) se encuentra inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>¡Es necesario configurar el Layout de Etiqueta en el Registro de Línea de Producción!!!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; no es un número entero válido.</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de Barras Inválido!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>¡Ninguna Procedencia permitida para esta Orden de Producción! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é </source>
        <translation>No es posible hacer la Entrada de esta MP, su procedencia es </translation>
    </message>
    <message>
        <source> e não está permitida para esta Ordem de Produção! </source>
        <translation> y no está permitida para esta Orden de Producción! </translation>
    </message>
    <message>
        <source>Procedências permitidas: (</source>
        <translation>Procedencias permitidas: (</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>¡Fecha de Faena leída(%1) diferente de la Materia Prima Informada en la OP!</translation>
    </message>
    <message>
        <source>Produto não permitido!</source>
        <translation>¡Producto no permitido!</translation>
    </message>
    <message>
        <source>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>¡El lote de materia prima %1 de la Orden de Producción %2 está relacionado a la recepción [%3] y este producto no fue recibido!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>¡Operación no permitida! ¡Producto no configurado para utilizar movimiento de la producción con Etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta es de origen &quot;Devolución&quot; y la misma se encuentra abierta! ¡Es necesario concluir la Devolución para efectuar la salida de esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>¡Operación no permitida! ¡La trazabilidad de la Orden de Producción es diferente de la trazabilidad de la etiqueta Leída ( %1 ) !</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>¡Etiqueta no localizada en el stock!</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>¡Lectura de Etiqueta desactivada en la Orden de Producción (%1) para esta Materia Prima!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector para la lectura de Etiqueta de Gancho! </translation>
    </message>
    <message>
        <source>A leitura de gancheiras</source>
        <translation>La lectura de ganchos</translation>
    </message>
    <message>
        <source>A leitura de pallets</source>
        <translation>La lectura de pallets</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector y Balanza para la lectura de Productos Agrupados por Lote! </translation>
    </message>
    <message>
        <source>A leitura de lotes agrupados</source>
        <translation>La lectura de lotes agrupados</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto </source>
        <translation>¡La etiqueta no pertenece al producto seleccionado! Etiqueta del producto </translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!</source>
        <translation>¡La etiqueta leída no fue generada por el pesaje de Cuarteo!</translation>
    </message>
    <message>
        <source>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !</source>
        <translation>¡No es posible obtener los datos necesarios para la validación de exigencias del destino informado en los Ítems de la Orden de Venta de esta O.P. !</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>¡Esta etiqueta no puede ser leída en esta O.P.!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>¡Operación no permitida!</translation>
    </message>
    <message>
        <source>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>Esta canal pertenece a un lote desclasificado para el Mercado de Destino </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.</source>
        <translation>No están parametrizadas las procedencias del Mercado Destino Informado en los Ítems de esta Orden de Producción.</translation>
    </message>
    <message>
        <source>Acesse o cadastro de </source>
        <translation>Acceda al registro de </translation>
    </message>
    <message>
        <source>Destino Abate</source>
        <translation>Destino Faena</translation>
    </message>
    <message>
        <source> e informe as procedências permitidas!!!</source>
        <translation> e informe las procedencias permitidas!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino </source>
        <translation>El Mercado Destino </translation>
    </message>
    <message>
        <source> da O.V. não permite carcaças habilitada para </source>
        <translation> de la O.V. no permite canales habilitadas para </translation>
    </message>
    <message>
        <source> da O.V. não permite a Classificação Chile </source>
        <translation> de la O.V. no permite la Clasificación Chile </translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba </source>
        <translation>¡Operación no Permitida! Es necesario informar la Fecha de Faena para la Orden de Producción en la Pestaña </translation>
    </message>
    <message>
        <source>Lote Matéria-Prima</source>
        <translation>Lote Materia Prima</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (</source>
        <translation>La fecha de faena de la orden de producción (</translation>
    </message>
    <message>
        <source>não é a mesma do abate da carcaça (</source>
        <translation>no es la misma de la faena de la canal (</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!</source>
        <translation>¡Y el destino informado en la Orden de Venta exige que esas fechas sean iguales.!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!</source>
        <translation>¡PH no informado para esta Canal!</translation>
    </message>
    <message>
        <source>Data Abate: </source>
        <translation>Fecha Faena: </translation>
    </message>
    <message>
        <source>Sequência: </source>
        <translation>Secuencia: </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!</source>
        <translation>¡Esta canal no está clasificada por PH!</translation>
    </message>
    <message>
        <source>PH Carcaça = </source>
        <translation>PH Canal = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>PH Mercado Destino = </translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como </source>
        <translation>Esta canal no está clasificada como </translation>
    </message>
    <message>
        <source> - Exportável na Digitação de PH. </source>
        <translation> - Exportable en el Ingreso de PH. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>¡Y el destino informado en la Orden de Venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> o </translation>
    </message>
    <message>
        <source> - Exportável ou Não Exportável na Digitação de PH. </source>
        <translation> - Exportable o No Exportable en el Ingreso de PH. </translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>¡La Canal pertenece a una Cámara que NO está marcada como Madurada en el Ingreso de PH!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>La cantidad de tiempo de maduración - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hora(s) -  es mayor que el intervalo entre el cierre y la apertura de la cámara (</translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hora(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>¡Y el destino informado en la Orden de Venta exige que sea mayor o igual.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino </source>
        <translation>¡Operación no Permitida! La Canal fue Desclasificada para el Mercado de Destino </translation>
    </message>
    <message>
        <source>Motivo(s) :</source>
        <translation>Motivo(s) :</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>Esta canal posee una cronología(</translation>
    </message>
    <message>
        <source>) não válida para o Destino da Ordem de Venda </source>
        <translation>) no válida para el Destino de la Orden de Venta </translation>
    </message>
    <message>
        <source>que prevê Cronologia de </source>
        <translation>que prevé Cronología de </translation>
    </message>
    <message>
        <source> à </source>
        <translation> a </translation>
    </message>
    <message>
        <source>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>¡El destino informado en la Orden de Venta exige que la Cronología sea válida!!</translation>
    </message>
    <message>
        <source>Operação não permitida.</source>
        <translation>Operación no permitida.</translation>
    </message>
    <message>
        <source> A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation> ¡La Etiqueta leída pertenece al Gancho %1 !</translation>
    </message>
    <message>
        <source>) dentro deste Pallet! Verifique!</source>
        <translation>) dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>)! Verifique!</source>
        <translation>)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (</source>
        <translation>¡Operación no permitida! Producto con fecha de vencimiento expirada (</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el proceso de Bloqueo Producción dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>Esta etiqueta tiene entrada de Recepción Física (%1) y la materia prima Informada está con la ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>Esta etiqueta no tiene entrada de Recepción Física y la materia prima está con la Recepción ( %1) </translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>¡Esta etiqueta de cuarteo solo puede leerse en la opción Lector/Balanza!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!</source>
        <translation>¡No se permite grabar el SIF %1!</translation>
    </message>
    <message>
        <source>O lote de Matéria-Prima %1, da Ordem de Produção %2 pertence ao SIF %3!</source>
        <translation>¡El lote de Materia Prima %1, de la Orden de Producción %2 pertenece al SIF %3!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>¡Etiqueta Inexistente!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el Desposte!</translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>¡La Etiqueta leída no fue localizada en el sistema!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>¡Este Producto no está registrado como Materia Prima en ninguna de las OP Activas! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>¡Operación no permitida! ¡En la OP %1 se indicó que la Materia Prima %2 debe ser del tipo sobrante de producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída es de sobrante de producción y en la OP %1 se indicó que la Materia Prima %2 debe ser de producción normal!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>¡Operación no Permitida! La Cantidad de Piezas de la Etiqueta es mayor que la Cantidad Máxima Configurada en los Parámetros de la Producción.</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>¡El Lote (%1) Secuencia ( %2 ) de este Producto no está registrado en la Materia Prima de la OP %3! ¡Verifique!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta do leitor &quot;%1&quot;: %2</source>
        <translation>No fue posible abrir el puerto del lector &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: </source>
        <translation>¡Operación no Permitida! La Etiqueta se Encuentra en el Almacén de Devolución: </translation>
    </message>
    <message>
        <source> É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation> ¡Es Necesario Finalizar el Control de Calidad para Transferir esta Etiqueta al Almacén de Producción!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>¡Etiqueta Inválida!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira %1.</source>
        <translation>La Etiqueta leída pertenece al Gancho %1.</translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>¡Para revertir informe la etiqueta del Gancho!</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>¡Etiqueta no Encontrada !</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>¡Etiqueta de Gancho no encontrada en este Pesaje !</translation>
    </message>
    <message>
        <source>Há uma leitura em andamento nesta estação. Conclua ou cancele a leitura antes de estornar.</source>
        <translation>Hay una lectura en curso en esta estación. Concluya o cancele la lectura antes de revertir.</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>¿Desea revertir el último pesaje?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>Esta etiqueta está en el gancho %1. Se revertirán todas las etiquetas de este gancho.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Caixas da gancheira %1 estornadas: %2. Não estornadas: %3.</source>
        <translation>Cajas del gancho %1 revertidas: %2. No revertidas: %3.</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation>¡Etiqueta inválida, o no Efectuada la Entrada en el Desposte!</translation>
    </message>
    <message>
        <source>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation>¡No se encontró la Orden de Producción para la Etiqueta Leída!</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>¡Atención! </translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 Linha: %2 Data: %3</source>
        <translation>La Orden de Producción %1 Línea: %2 Fecha: %3</translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , ¡no está activa en el Control de Producción!</translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>¡Valor Tara (%1) no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>¡Es necesario informar el Código de Barras!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>¡Es necesario informar el Código del Producto!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!</source>
        <translation>¡Peso en Cero(0)!</translation>
    </message>
    <message>
        <source>Peso Inválido!!</source>
        <translation>¡¡Peso Inválido!!</translation>
    </message>
    <message>
        <source>Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! </source>
        <translation>¡Atención! El Peso de la Etiqueta Leída: %1 es Menor que el Peso de Retorno: %2 ! </translation>
    </message>
    <message>
        <source>Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso</source>
        <translation>Etiqueta : %1. Peso Neto: %2, Grabada con Éxito</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>¡Operación no permitida! ¡Esta Etiqueta ya fue dada de baja en el stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>¡Operación no permitida! ¡Esta Etiqueta fue Cancelada o Utilizada en la Entrada del Desposte!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>¡Para leer la etiqueta de Trazabilidad es necesario informar la forma de entrada &quot;Lector y Balanza&quot;!</translation>
    </message>
    <message>
        <source>CodBar deve ter 16 posições!</source>
        <translation>¡El código de barras debe tener 16 posiciones!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de Barras con Origen (%1) Inválido!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de Barras con Media Res (%1) Inválida!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>¡Registro de Faena(%1) Inválido!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya Leída!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>¡Registro de Faena (%1) no encontrado!</translation>
    </message>
    <message>
        <source>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>¡No se generó Cuarteo para esta Etiqueta!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>¡Esta etiqueta pertenece a la faena de &quot;%1&quot;, distinta de la fecha de faena informada en el lote &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>¡Ya fueron leídas todas las %1 etiquetas informadas en el Gancho!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Pese el Producto o aumente la cantidad de Piezas del Gancho.</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>¡La Etiqueta de Gancho no fue Encontrada en el Sistema! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>¡La Etiqueta del Gancho ya fue desmontada el %1 por el usuario %2! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector para la lectura de Pallet! </translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>¡Es Necesario Informar Ignorar Pesaje en la Materia Prima de la O.P, para la lectura de Pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>El(los) Producto(s) %1 no pertenece(n) a la Familia %2</translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>¡No se encontró el Pallet %1, verifique si el mismo fue desmontado!</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no Encontrado!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>¡No Existe(n) más Etiqueta(s) para ser leída(s) en esta O.P. Por favor verifique!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El Peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>¡El Peso de la Etiqueta informada es menor que el peso informado en el pesaje!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>¡Falla en la generación del nuevo pesaje!</translation>
    </message>
    <message>
        <source>A etiqueta %1 tem retorno de matéria-prima.</source>
        <translation>La etiqueta %1 tiene devolución de materia prima.</translation>
    </message>
    <message>
        <source>Estorne o retorno antes de estornar a pesagem.</source>
        <translation>Anule la devolución antes de anular el pesaje.</translation>
    </message>
</context>
<context>
    <name>desossa::reports::RelatorioBandas</name>
    <message>
        <source>Não foi possível abrir a saída do relatório.</source>
        <translation>No fue posible abrir la salida del informe.</translation>
    </message>
</context>
<context>
    <name>desossa::reports::RelatorioPesagens</name>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Resumen de Pesaje de Desposte - Sintético</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Resumen de Pesaje de Desposte - Analítico</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Orden de Producción:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Procedencia:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Patente:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Total Estimado:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>N. Certificado:</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Calidad:</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Total del Producto: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Tara Media</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Total de la Especie: </translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Total Producto:</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Total Especie:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Total General:</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição do Produto</source>
        <translation>Descripción del Producto</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Peso (Kg)</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Tara (Kg)</source>
        <translation>Tara (Kg)</translation>
    </message>
</context>
<context>
    <name>desossa::reports::Saida</name>
    <message>
        <source>Kaldo - Sistemas Corporativos</source>
        <translation>Kaldo - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>No fue posible imprimir el informe en la impresora %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No fue posible grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al Generar el Archivo! Por favor verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.</translation>
    </message>
    <message>
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation>¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TCF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Impresión Pesajes Desposte</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Tipo de Impresión del Informe</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Analítico</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Sintético (Resumen)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Separar por la Calidad de la Canal</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Exportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>&amp;Planilha (xlsx)</source>
        <translation>&amp;Planilla (xlsx)</translation>
    </message>
    <message>
        <source>P&amp;DF</source>
        <translation>P&amp;DF</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Elegir el archivo</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Planilha (*.xlsx)</source>
        <translation>Planilla (*.xlsx)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Exportação concluída!</source>
        <translation>¡Exportación concluida!</translation>
    </message>
    <message>
        <source>Deseja abrir a planilha?</source>
        <translation>¿Desea abrir la planilla?</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe.</source>
        <translation>El Archivo informado ya existe.</translation>
    </message>
    <message>
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation>¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>¡¡¡No hay nada para imprimir!!!</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>desossa::reports::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el Número de la Etiqueta....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;Aceptar</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaRetorno</name>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Pesaje Retorno de Materia Prima</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Rev&amp;ersión</translation>
    </message>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2ª Vía</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Peças:</source>
        <translation>Piezas:</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Etiqueta:</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Esperando Pesaje...</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Peso Retornado</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Ce&amp;rrar Pesaje</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Produto não Localizado!</source>
        <translation>¡Producto no Encontrado!</translation>
    </message>
    <message>
        <source>É Necessário Informar o Produto!</source>
        <translation>¡Es Necesario Informar el Producto!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>¡ATENCIÓN! No existe(n) pesaje(s) para esta operación.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir segunda vía de etiqueta! ¡Verifique los permisos en el registro de empleado!</translation>
    </message>
</context>
<context>
    <name>desossa::reversals::TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Reversión Pesaje</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;Aceptar</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último Pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Piezas Etiqueta:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>¡Número de Etiqueta inexistente o no fue leída en la Conferencia de Faena !</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>¡Operación no permitida! ¡Etiqueta no informada!</translation>
    </message>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>¡Reversión realizada con éxito!</translation>
    </message>
</context>
<context>
    <name>desossa::stops::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Control de Parada de Producción</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Estación de Trabajo Parada</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Cerrar sesión</translation>
    </message>
    <message>
        <source>Logoff na aplicação</source>
        <translation>Cerrar sesión en la aplicación</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Volver</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Parado desde</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Estación de Trabajo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>¡Error al insertar la Parada!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>¡ATENCIÓN! No existe Orden de Producción Activa.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>¡Error al grabar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>¿Confirma el cierre de sesión de la Aplicación?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_ConfiguraPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del Puerto Serie</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>Informe a porta e a velocidade.</source>
        <translation>Informe el puerto y la velocidad.</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_DetailGrid5</name>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>(Não foi possível obter a mensagem do banco de dados: %1)</source>
        <translation>(No fue posible obtener el mensaje de la base de datos: %1)</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados para registrar as inconsistências.</source>
        <translation>Sin conexión con la base de datos para registrar las inconsistencias.</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Mensagem</name>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número válido.</source>
        <translation>&quot;%1&quot; no es un número válido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida (dd/mm/aaaa).</source>
        <translation>&quot;%1&quot; no es una fecha válida (dd/mm/aaaa).</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
</TS>
